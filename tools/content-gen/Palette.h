#pragma once
// The cat theme's colours, shared by the generated menu and match pictures.
#include "Picture.h"

namespace contentgen::palette {

constexpr Rgba kOrange{242, 148, 64, 255};
constexpr Rgba kBrown{115, 71, 41, 255};
constexpr Rgba kCream{255, 245, 225, 255};
// The boards' squares: a sandy light between the light and the dark pieces, so both
// stand out on it, a ginger tabby's coat and a deep red for the dark ones.
constexpr Rgba kSand{234, 196, 140, 255};
constexpr Rgba kGinger{184, 102, 46, 255};
constexpr Rgba kCrimson{150, 40, 52, 255};
constexpr Rgba kClear{0, 0, 0, 0};

}  // namespace contentgen::palette
