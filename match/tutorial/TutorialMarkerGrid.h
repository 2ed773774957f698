#pragma once
// The fixed grid the practice board's scene markers were laid out on (0.62 apart,
// from (-0.64, 0, 0)), for snapping a marker onto it while a lesson is written.
#include <cmath>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace match {

struct TutorialMarkerGrid {
  static constexpr platform::Vector2 GridSize{0.62f, 0.62f};
  static constexpr platform::Vector3 BottomLeft{-0.64f, 0.0f, 0.0f};

  // Halves go to the even neighbour.
  static platform::Vector3 SnapToGrid(platform::Vector3 worldpos) {
    const float n = std::nearbyint((worldpos.x - BottomLeft.x) / GridSize.x);
    const float m = std::nearbyint((worldpos.z - BottomLeft.z) / GridSize.y);
    return {BottomLeft.x + GridSize.x * n, 0.0f, BottomLeft.z + GridSize.y * m};
  }
};

}  // namespace match
