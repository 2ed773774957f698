#include "platform/core/Random.h"

namespace platform {

double Random::Value() {
  // 53 random bits give every double in [0, 1) with equal spacing.
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps the result unbiased for spans that do not divide 2^64.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) { return min + static_cast<float>(Value()) * (max - min); }

}  // namespace platform
