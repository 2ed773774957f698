#pragma once
#include <glm/mat4x4.hpp>

#include "platform/core/Bounds.h"

namespace platform {

// The world box that holds a local box once `localToWorld` has moved it.
Bounds TransformBounds(const glm::mat4& localToWorld, const Bounds& local);

}  // namespace platform
