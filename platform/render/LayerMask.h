#pragma once
// Layer masks: bit n stands for layer n (0 to 31). Cameras draw, and rays hit,
// only objects whose layer is in their mask; other layer numbers are in none.
#include <cstdint>

namespace platform {

struct LayerMask {
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr std::uint32_t kNothing = 0u;

  static constexpr bool Contains(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
  }
  static constexpr std::uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

}  // namespace platform
