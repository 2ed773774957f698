#pragma once
// Between the runtime's value types and glm's, for code that does its maths on glm.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {

inline glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
inline glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }  // glm takes w first
inline glm::vec4 ToGlm(Color c) { return {c.r, c.g, c.b, c.a}; }
inline Vector3 FromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace platform
