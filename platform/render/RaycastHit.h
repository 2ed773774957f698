#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class Collider;

// Where a ray met a collider: the world point, the surface normal there and the
// distance from the ray's origin.
struct RaycastHit {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  Vector3 point{};
  Vector3 normal{};
  float distance = 0.0f;
};

}  // namespace platform
