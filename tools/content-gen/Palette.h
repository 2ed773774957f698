#pragma once
// The cat theme's colours, shared by the generated menu and match pictures.
#include "Picture.h"

namespace contentgen::palette {

constexpr Rgba kOrange{242, 148, 64, 255};
constexpr Rgba kBrown{115, 71, 41, 255};
constexpr Rgba kCream{255, 245, 225, 255};
constexpr Rgba kClear{0, 0, 0, 0};

}  // namespace contentgen::palette
