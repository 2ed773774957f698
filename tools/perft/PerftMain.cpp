// perft FEN DEPTH [--divide]: counts the leaves of the legal move tree.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Board.h"
#include "engine/Move.h"
#include "engine/Perft.h"

namespace {

// Returns the status instead of exiting, so main can print the help and leave in one statement; a
// bad DEPTH also yields 2.
int Usage() {
  std::fprintf(stderr, "usage: perft FEN DEPTH [--divide]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Usage();
  bool divide = false;
  if (argc == 4) {
    if (std::string(argv[3]) != "--divide") return Usage();
    divide = true;
  }
  char* end = nullptr;
  const long depth = std::strtol(argv[2], &end, 10);
  // An empty DEPTH leaves end on the terminator, so it needs its own test; "5x" stops at the x and
  // fails the second. The range check also keeps the later casts to int lossless.
  if (*argv[2] == '\0' || *end != '\0' || depth < 0 || depth > engine::Perft::MaxDepth) {
    std::fprintf(stderr, "perft: DEPTH must be a number from 0 to %d\n", engine::Perft::MaxDepth);
    return 2;
  }

  auto board = std::make_unique<engine::Board>(argv[1]);
  const auto start = std::chrono::steady_clock::now();
  std::uint64_t nodes = 0;
  if (divide) {
    for (const auto& [move, count] : engine::Perft::Divide(*board, static_cast<int>(depth))) {
      std::printf("%s: %llu\n", engine::Move::PrintMove(move).c_str(), static_cast<unsigned long long>(count));
      // Summing the per-move counts gives the total without a second search.
      nodes += count;
    }
    std::printf("\n");
  } else {
    nodes = engine::Perft::Count(*board, static_cast<int>(depth));
  }
  // Board setup is excluded, but with --divide the printing is timed too.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%llu\n", static_cast<unsigned long long>(nodes));
  // Timing goes to stderr, so stdout carries just the counts; 5000000 nodes in 0.5 s shows 10.0.
  std::fprintf(stderr, "%.3f s, %.1f Mnodes/s\n", seconds, seconds > 0 ? nodes / seconds / 1e6 : 0.0);
  return 0;
}
