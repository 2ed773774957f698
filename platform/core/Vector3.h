/*
 * A plain three-float value type with the arithmetic that poses and directions need. Everything is
 * passed and returned by value, so no operation changes its operands, and Length, Distance and
 * Normalized all build on Dot.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace platform {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return a * s; }
  // Compares the components exactly, with no tolerance.
  friend bool operator==(Vector3 a, Vector3 b) = default;

  // Multiplies axis by axis, unlike Dot, which sums the products.
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of operands sets the sign: Right x Up gives Forward, and Up x Right its negative.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  float Length() const { return std::sqrt(Dot(*this, *this)); }
  // The unit vector along this one; zero for a (near) zero vector.
  Vector3 Normalized() const {
    const float length = Length();
    // The threshold avoids dividing by a tiny length, and callers can compare the result with
    // Zero().
    return length > 1e-6f ? *this * (1.0f / length) : Zero();
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
};

}  // namespace platform
