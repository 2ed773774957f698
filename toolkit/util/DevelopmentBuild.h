#pragma once

namespace toolkit {

// True in every build type but Release. Each target that asks defines the macro for
// itself; the constant has internal linkage, so a file built without it disagrees with
// no other.
#ifdef CHESS_DEVELOPMENT_BUILD
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

}  // namespace toolkit
