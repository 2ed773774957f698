// Perft of the referee on Kiwipete to depth 4: the referee's own move lists and
// Match::UpdateMove, reported as positions (leaves) per second.
#include <benchmark/benchmark.h>

#include "FenMatch.h"

namespace {

void RefereePerftKiwipete(benchmark::State& state) {
  const auto position = match::test::FenMatch::Build(match::test::kKiwipeteFen);
  const int depth = static_cast<int>(state.range(0));
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    const std::uint64_t n = match::test::RecordPerft(position, depth);
    benchmark::DoNotOptimize(n);
    nodes += n;
  }
  // The last ply is counted from the move lists, so the referee computes the lists of
  // every position above the leaves once per iteration.
  std::uint64_t lists = 0;
  for (int d = 0; d < depth; ++d) lists += d == 0 ? 1 : match::test::RecordPerft(position, d);
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["positions"] = benchmark::Counter(static_cast<double>(nodes) / iterations);
  state.counters["positions_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["lists_per_second"] =
      benchmark::Counter(static_cast<double>(lists) * iterations, benchmark::Counter::kIsRate);
}
BENCHMARK(RefereePerftKiwipete)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
