#include "platform/core/Quaternion.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/GlmConvert.h"

namespace platform {

namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = forward.Normalized();
  if (z == Vector3::Zero()) return Identity();
  Vector3 x = Vector3::Cross(up, z).Normalized();
  if (x == Vector3::Zero()) {
    // Looking straight along up: any right angle to forward will do, pick a stable one.
    x = Vector3::Cross(std::abs(z.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), z).Normalized();
  }
  const Vector3 y = Vector3::Cross(z, x);
  const glm::mat3 basis(ToGlm(x), ToGlm(y), ToGlm(z));  // columns: the rotated axes
  return FromGlm(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  // glm's slerp already takes the shorter arc.
  return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), std::clamp(t, 0.0f, 1.0f)));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float dot = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(dot) * kRadToDeg;
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length == 0.0f) return Identity();
  return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::EulerAngles() const {
  // With M = Ry * Rx * Rz: M12 = -sin(x), (M10, M11) ~ (sin z, cos z), (M02, M22) ~ (sin y, cos y).
  const glm::mat3 m = glm::mat3_cast(ToGlm(Normalized()));
  auto at = [&m](int row, int column) { return m[column][row]; };  // glm is column-major
  const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
  const float ex = std::asin(sinX);
  float ey = 0.0f;
  float ez = 0.0f;
  if (std::abs(sinX) < 0.9999f) {
    ey = std::atan2(at(0, 2), at(2, 2));
    ez = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: z and y turn about the same axis; put it all in y.
    ey = std::atan2(-at(2, 0), at(0, 0));
  }
  return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

}  // namespace platform
