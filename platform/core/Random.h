#pragma once
// A seedable random source with its own distributions, so a seed gives the same
// sequence on every build.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // [0, 1)
  double Value();
  // [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // [min, max]
  float Range(float min, float max);
  std::uint64_t Next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
