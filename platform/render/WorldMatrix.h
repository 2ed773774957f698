#pragma once
// The 4x4 matrices between an object's own space and the world, composed down
// the hierarchy (parent * translate * rotate * scale), so nested scales and
// rotations come out exact.
#include <glm/mat4x4.hpp>

#include "platform/core/Bounds.h"
#include "platform/core/Transform.h"

namespace platform {

glm::mat4 LocalToWorldMatrix(const Transform& node);
glm::mat4 WorldToLocalMatrix(const Transform& node);
// The world box that holds a local box once `localToWorld` has moved it.
Bounds TransformBounds(const glm::mat4& localToWorld, const Bounds& local);

}  // namespace platform
