// Engine figures on one core: perft nodes per second next to the stockfish package's
// own perft on the same positions, and search nodes per second and depth reached in
// the game's two-second thinking time.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "StockfishProcess.h"
#include "engine/AI.h"
#include "engine/Board.h"
#include "engine/Move.h"
#include "engine/Perft.h"

namespace {

struct PerftPosition {
  const char* name;
  const char* fen;
  int depth;
};

// Widely used perft positions: a mistake in castling, en passant or promotion tends to show as a
// wrong node count.
constexpr PerftPosition kPerft[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5},
    {"position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 7},
    {"position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5},
    {"position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5},
    {"position6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 5},
};

constexpr const char* kMiddleGames[] = {
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w - - 0 8",
    "r2q1rk1/1b1nbppp/pp1ppn2/8/2PNP3/2N1B3/PPQ1BPPP/R4RK1 w - - 0 11",
};

// Times the engine's perft on each position and, when stockfish runs, has it count the same
// position to the same depth. Without stockfish its columns show a dash and the engine's figures
// are still printed.
void BenchPerft(bool withStockfish) {
  std::unique_ptr<StockfishProcess> stockfish;
  if (withStockfish) {
    stockfish = std::make_unique<StockfishProcess>();
    if (!stockfish->Running()) std::printf("(stockfish not found at %s)\n", StockfishProcess::DefaultPath);
  }
  std::printf("perft           depth        nodes   engine Mn/s   stockfish Mn/s   engine/stockfish\n");
  std::uint64_t totalNodes = 0;
  double totalSeconds = 0, stockfishSeconds = 0;
  std::uint64_t stockfishNodes = 0;
  for (const PerftPosition& p : kPerft) {
    // The board is set up before the clock starts, so reading the FEN is not timed.
    auto board = std::make_unique<engine::Board>(p.fen);
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t nodes = engine::Perft::Count(*board, p.depth);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    totalNodes += nodes;
    totalSeconds += seconds;
    // Millions of nodes per second: 50,000,000 nodes in 0.5 s give 100.0.
    const double ours = nodes / seconds / 1e6;
    std::printf("%-14s %6d %12llu %13.1f", p.name, p.depth, static_cast<unsigned long long>(nodes), ours);
    const auto reference = stockfish && stockfish->Running() ? stockfish->Perft(p.fen, p.depth) : std::nullopt;
    if (reference) {
      const double theirs = reference->nodes / reference->seconds / 1e6;
      stockfishNodes += reference->nodes;
      stockfishSeconds += reference->seconds;
      // The speed ratio means little unless both programs counted the same tree, so a differing
      // count is flagged on the row.
      std::printf(" %16.1f %18.2f%s\n", theirs, ours / theirs, reference->nodes == nodes ? "" : "  COUNT DIFFERS");
    } else {
      std::printf(" %16s %18s\n", "-", "-");
    }
    // Shows the row before the next long count begins, even when the output is a pipe.
    std::fflush(stdout);
  }
  // Total nodes over total time, not the mean of the rows: 100 million in 1 s and 10 million in
  // 0.5 s give 73.3, where the mean of 100 and 20 would be 60.
  const double ours = totalNodes / totalSeconds / 1e6;
  std::printf("%-14s %6s %12llu %13.1f", "all", "", static_cast<unsigned long long>(totalNodes), ours);
  // Stays zero when no position had a reference, and the division below would then have no
  // meaning.
  if (stockfishSeconds > 0) {
    const double theirs = stockfishNodes / stockfishSeconds / 1e6;
    std::printf(" %16.1f %18.2f\n", theirs, ours / theirs);
  } else {
    std::printf("\n");
  }
}

// Each position gets a fresh board and AI, so nothing held in those objects carries over to the
// next search.
void BenchSearch() {
  std::printf("\nsearch, 2 s thinking time              depth    nodes      Mn/s   move\n");
  // A class-wide setting, so one assignment before the loop covers each AI made in it.
  engine::AI::AIDifficulty_SearchDepth = 20;
  std::uint64_t totalNodes = 0;
  double totalSeconds = 0;
  for (const char* fen : kMiddleGames) {
    auto board = std::make_unique<engine::Board>(fen);
    // The AI is built on this board, so the board is declared first and destroyed last.
    engine::AI ai(*board);
    ai.ThinkingTime = 2;
    const int move = ai.SearchPosition();
    // The rate uses the time the search reports, not the nominal 2 s; 2000 ms become 2.0.
    const double seconds = ai.SearchMs() / 1000.0;
    totalNodes += static_cast<std::uint64_t>(ai.TotalNodes());
    totalSeconds += seconds;
    // %-38.38s pads or cuts the FEN to 38 characters, which keeps the columns aligned.
    std::printf("%-38.38s %6d %9lld %9.2f   %s\n", fen, ai.CompletedDepth(), static_cast<long long>(ai.TotalNodes()),
                ai.TotalNodes() / seconds / 1e6, engine::Move::PrintMove(move).c_str());
    std::fflush(stdout);
  }
  std::printf("%-38s %6s %9llu %9.2f\n", "all", "", static_cast<unsigned long long>(totalNodes),
              totalNodes / totalSeconds / 1e6);
}

}  // namespace

// Each of the two -only options switches the other half off, so giving both runs neither.
// --no-stockfish matters to the perft half alone.
int main(int argc, char** argv) {
  bool withStockfish = true, perft = true, search = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-stockfish") == 0) withStockfish = false;
    else if (std::strcmp(argv[i], "--perft-only") == 0) search = false;
    else if (std::strcmp(argv[i], "--search-only") == 0) perft = false;
    else {
      std::fprintf(stderr, "usage: bench_engine [--no-stockfish] [--perft-only | --search-only]\n");
      return 2;
    }
  }
  if (perft) BenchPerft(withStockfish);
  if (search) BenchSearch();
  return 0;
}
