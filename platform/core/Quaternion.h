#pragma once
#include <cmath>

#include "platform/core/Vector3.h"

namespace platform {

// Unit quaternion for rotations; Euler angles are degrees applied Z, then X, then Y.
// The world is left-handed with y up: an object looks along its +z (forward).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  static Quaternion AxisAngle(Vector3 axis, float degrees) {
    const float half = degrees * 0.5f * kDegToRad;
    const float s = std::sin(half);
    const float len = axis.Length();
    if (len == 0.0f) return Identity();
    return {axis.x / len * s, axis.y / len * s, axis.z / len * s, std::cos(half)};
  }
  // Any angle is accepted: 450 turns as far as 90.
  static Quaternion Euler(Vector3 degrees) {
    return AxisAngle({0, 1, 0}, degrees.y) * AxisAngle({1, 0, 0}, degrees.x) * AxisAngle({0, 0, 1}, degrees.z);
  }
  // The rotation whose forward (+z) is `forward` and whose up lies in the plane of
  // `forward` and `up`. A zero forward gives the identity; an up parallel to
  // forward is replaced so the result is still a rotation onto forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
  // Spherical blend along the shorter arc; t is clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The angle in degrees between two orientations (0 to 180).
  static float Angle(Quaternion a, Quaternion b);

  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  // Euler angles that Euler() turns back into this rotation, each in [0, 360).
  Vector3 EulerAngles() const;

  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  friend bool operator==(Quaternion a, Quaternion b) = default;

  static constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  static constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
};

}  // namespace platform
