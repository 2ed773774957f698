// Frame times of the match scene ("InnerGame" with its board scene and piece sets, a
// middle game on the board) while the engine searches on its thread, next to frames
// without a search. Rounds alternate between the two so that drifts of a shared
// machine fall on both. Headless by default; --window draws each frame in the game's
// window (run it on a display, e.g. under tests/platform/render/with_display.sh).
//   bench_match_frames [--window] [--frames N] [--rounds N]
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/Game.h"
#include "match/ChessAIModule.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPieceTypes.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/content/ModManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPosition = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

using Clock = std::chrono::steady_clock;

// The pieces of a FEN placement field, created on the board.
void PlacePieces(match::ChessMatch& chessMatch, const std::string& fen) {
  const std::string letters = "pnbrqk";
  int x = 0, y = 7;
  for (const char c : fen.substr(0, fen.find(' '))) {
    if (c == '/') {
      x = 0;
      --y;
    } else if (c >= '1' && c <= '8') {
      x += c - '0';
    } else if (const auto type = letters.find(static_cast<char>(std::tolower(c))); type != std::string::npos) {
      chessMatch.CreateChessPiece(static_cast<match::ChessPieceTypes>(type + 1), std::isupper(c) != 0, {x++, y});
    }
  }
}

class Bench {
 public:
  explicit Bench(std::unique_ptr<app::Game> game) : game_(std::move(game)) {}

  // One frame as the game runs it; its wall time in milliseconds.
  double Frame() {
    const auto start = Clock::now();
    game_->Step(kFrame);
    game_->Present();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  bool FramesUntil(const std::function<bool()>& done, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (Clock::now() > until) return false;
      Frame();
    }
    return true;
  }

  bool SetUp() {
    using match::ChessMatch;
    if (!FramesUntil([] { return ChessMatch::Live() != nullptr && match::ChessAIModule::Instance() != nullptr; }, 10)) {
      return false;
    }
    // The content registry comes with the menu scene; started on the match scene, the
    // bench brings its own.
    platform::Runtime& runtime = game_->runtime();
    runtime.KeepAcrossLoads(runtime.CreateGameObject("ModManager").AddComponent<toolkit::ModManager>().gameObject());
    if (!FramesUntil([] { return toolkit::ModManager::DefaultSettled(); }, 10)) return false;
    ChessMatch* chessMatch = ChessMatch::Live();
    const auto load = chessMatch->StartRoutine(chessMatch->ChessPieceSets_Load("Forest", "Persian", "Persian"));
    if (!FramesUntil([&] { return !chessMatch->IsRoutineRunning(load); }, 30) || !chessMatch->TableSetUp()) return false;
    match::ChessBoard::Instance()->SetBoardDirectionFacing(true);
    chessMatch->ResetPieces();
    PlacePieces(*chessMatch, kPosition);
    bridge_ = match::ChessAIModule::Instance();
    net::OuterGameOptions::DifficultyLevel = "HARD";
    bridge_->Initialize();
    return FramesUntil([&] { return bridge_->Ready(); }, 30);
  }

  // `frames` frames; with `searching`, the engine is kept searching all along.
  std::vector<double> Measure(int frames, bool searching) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    auto handedBack = bridge_->search;
    if (searching) bridge_->DecideMove();
    for (int i = 0; i < frames; ++i) {
      times.push_back(Frame());
      if (searching && bridge_->search != handedBack) {
        handedBack = bridge_->search;
        bridge_->DecideMove();
      }
    }
    // The last search ends before the next round, unmeasured.
    if (searching) FramesUntil([&] { return bridge_->search != handedBack; }, 10);
    return times;
  }

 private:
  std::unique_ptr<app::Game> game_;
  match::ChessAIModule* bridge_ = nullptr;
};

struct Figures {
  double mean, median, p99, max;
};

Figures Summarise(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) { return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))]; };
  return {std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size()), at(0.5), at(0.99),
          times.back()};
}

void Print(const char* what, const std::vector<double>& times) {
  const Figures f = Summarise(times);
  std::printf("%-26s %7zu %9.3f %9.3f %9.3f %9.3f\n", what, times.size(), f.mean, f.median, f.p99, f.max);
}

}  // namespace

int main(int argc, char** argv) {
  bool window = false;
  int frames = 0, rounds = 4;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      window = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: bench_match_frames [--window] [--frames N] [--rounds N]\n");
      return 2;
    }
  }
  // A drawn frame costs far more than a headless one: fewer of them show as much.
  if (frames == 0) frames = window ? 600 : 5000;
  // The game's user folders go to a scratch folder, not the user's own.
  const auto home = std::filesystem::temp_directory_path() / ("bench-match-frames-" + std::to_string(getpid()));
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  platform::Log::SetMinLevel(platform::LogLevel::Error);

  int status = 0;
  {
    app::Game::Options options;
    options.headless = !window;
    options.vsync = false;
    options.scenes = std::filesystem::path(CHESS_SOURCE_CONTENT_DIR) / "scenes";
    options.scene = "InnerGame";
    std::unique_ptr<app::Game> game = app::Game::Start(options);
    if (!game) {
      std::fprintf(stderr, "bench_match_frames: the game did not start%s\n", window ? " (no display?)" : "");
      status = 1;
    } else {
      Bench bench(std::move(game));
      if (!bench.SetUp()) {
        std::fprintf(stderr, "bench_match_frames: the match scene did not set up\n");
        status = 1;
      } else {
        std::vector<double> idle, searching;
        for (int round = 0; round < rounds; ++round) {
          const auto a = bench.Measure(frames, false);
          const auto b = bench.Measure(frames, true);
          idle.insert(idle.end(), a.begin(), a.end());
          searching.insert(searching.end(), b.begin(), b.end());
        }
        std::printf("match scene frames, %s     frames   mean ms median ms    p99 ms    max ms\n",
                    window ? "drawn " : "headless");
        Print("without a search", idle);
        Print("engine searching (HARD)", searching);
      }
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return status;
}
