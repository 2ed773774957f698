// The engine's move as the match scene asks for it: at each difficulty's depth, with
// the game's 2 s thinking time and the engine's own pause, from a few positions, on
// the bridge's engine thread. Prints the depth reached, the nodes searched, nodes per
// second of search time, and how long the answer took to come back.
//   bench_match_engine_move [--think SECONDS]
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "engine/AI.h"
#include "engine/Move.h"
#include "match/ChessAIModule.h"
#include "match/EngineThread.h"
#include "platform/core/Log.h"

namespace {

struct Position {
  const char* name;
  const char* fen;
};
// Positions as the board writes them: no en passant square, no move counters.
constexpr Position kPositions[] = {
    {"opening", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - "},
    {"middle game", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - "},
    {"quiet middle game", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - "},
    {"end game", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - "},
};
constexpr const char* kDifficulties[] = {"EASY", "MEDIUM", "HARD"};

// One search on the engine thread, waited for.
match::EngineThread::Result Decide(match::EngineThread& engine, const std::string& fen, int thinkingTime,
                                   double& answerSeconds) {
  std::mutex mutex;
  std::condition_variable done;
  std::optional<match::EngineThread::Result> result;
  const auto start = std::chrono::steady_clock::now();
  engine.Submit({fen, thinkingTime, true}, [&](match::EngineThread::Result r) {
    std::lock_guard lock(mutex);
    result = std::move(r);
    done.notify_all();
  });
  std::unique_lock lock(mutex);
  done.wait(lock, [&] { return result.has_value(); });
  answerSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return std::move(*result);
}

// Millions of nodes per second of search time; none for searches too short to time.
std::string Rate(std::int64_t nodes, std::int64_t ms) {
  if (ms < 10) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(nodes) / static_cast<double>(ms) / 1e3);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int thinkingTime = 2;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--think") == 0 && i + 1 < argc) {
      thinkingTime = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bench_match_engine_move [--think SECONDS]\n");
      return 2;
    }
  }
  // The search's own lines ("AI move timeout at depth N") would break up the table.
  platform::Log::SetMinLevel(platform::LogLevel::Warning);
  match::EngineThread engine;
  std::printf("engine move, %d s thinking time   difficulty  depth      nodes search ms   Mn/s  answer s  move\n",
              thinkingTime);
  for (const char* difficulty : kDifficulties) {
    std::int64_t nodes = 0, searchMs = 0;
    for (const Position& position : kPositions) {
      engine::AI::AIDifficulty_SearchDepth = match::ChessAIModule::SearchDepthFor(difficulty);
      double answerSeconds = 0;
      const match::EngineThread::Result result = Decide(engine, position.fen, thinkingTime, answerSeconds);
      if (!result.search) {
        std::printf("%-32s %-10s  the search failed\n", position.name, difficulty);
        continue;
      }
      const engine::AI& search = *result.search;
      nodes += search.TotalNodes();
      searchMs += search.SearchMs();
      std::printf("%-32s %-10s %6d %10lld %9lld %6s %9.2f  %s\n", position.name, difficulty, search.CompletedDepth(),
                  static_cast<long long>(search.TotalNodes()), static_cast<long long>(search.SearchMs()),
                  Rate(search.TotalNodes(), search.SearchMs()).c_str(), answerSeconds,
                  engine::Move::PrintMove(result.move).c_str());
      std::fflush(stdout);
    }
    std::printf("%-32s %-10s %6s %10lld %9lld %6s\n", "all", difficulty, "", static_cast<long long>(nodes),
                static_cast<long long>(searchMs), Rate(nodes, searchMs).c_str());
  }
  return 0;
}
