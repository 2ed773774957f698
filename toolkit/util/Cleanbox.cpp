/*
 * Gathers static helpers for headings, ground-plane geometry, number and text formatting,
 * exception logging and random numbers. Radian and degree versions share the same private code and
 * differ in the full turn passed in. The 3D overloads of the distance and heading functions work
 * on x and z and ignore height. Results are returned by value and nothing is kept between calls,
 * except the random source, whose state advances with each draw.
 */
#include "toolkit/util/Cleanbox.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/content/ContentSystem.h"
#include "platform/content/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace toolkit {

namespace {

// One correction only: callers rely on values a little outside [0, 2pi] staying there.
float CorrectOnce(float angle, float fullTurn) {
  // With a full turn of 360, -10 becomes 350 but -400 becomes only -40. An angle equal to the full
  // turn is kept, not changed to 0.
  if (angle < 0.0f) return angle + fullTurn;
  if (angle > fullTurn) return angle - fullTurn;
  return angle;
}

// Gives the sign of the shorter way round, or 0 when the plain difference is under the accepted
// range. From 350 to 10 degrees the difference is -340, but the other way is only 20, so the sign
// flips to 1. At exactly half a turn the sign of the difference stands.
float Direction(float startangle, float endangle, float acceptablerange, float fullTurn) {
  const float d = endangle - startangle;
  const float magnitude = std::fabs(d);
  if (magnitude < acceptablerange) return 0.0f;
  const float direction = d >= 0.0f ? 1.0f : -1.0f;
  return fullTurn - magnitude < magnitude ? -direction : direction;
}

std::string FormatOneDecimal(float value) {
  // "0.#": at most one decimal, none when it rounds to a whole number.
  const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
  // The largest float has 39 digits before the point, so sign, digits, decimal and terminator fit.
  char buffer[48];
  if (rounded == std::floor(rounded)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
  }
  return buffer;
}

}  // namespace

float Cleanbox::angfrom(float x1, float y1, float x2, float y2) {
  // The x difference goes first, so heading 0 points along +y and a quarter turn along +x. From
  // (0, 0) to (-1, 0) atan2 gives -1.571, corrected to 4.712. Two equal points give 0.
  return CorrectOnce(std::atan2(x2 - x1, y2 - y1), kFullTurn);
}

float Cleanbox::angfrom(platform::Vector3 a, platform::Vector3 b) { return angfrom(a.x, a.z, b.x, b.z); }

float Cleanbox::angfromDegrees(float x1, float y1, float x2, float y2) {
  return angfrom(x1, y1, x2, y2) * kDegreesPerRadian;
}

float Cleanbox::makposang(float heading) { return CorrectOnce(heading, kFullTurn); }

// Takes the shorter way round: 0.1 and 6.2 differ by 6.1, so the result is about 0.183. The angles
// must be no more than a full turn apart, or the result is negative.
float Cleanbox::angdist(float angle1, float angle2) {
  const float d = std::fabs(angle1 - angle2);
  return std::min(d, kFullTurn - d);
}

float Cleanbox::angdistDegrees(float angle1, float angle2) {
  const float d = std::fabs(angle1 - angle2);
  return std::min(d, 360.0f - d);
}

float Cleanbox::turndirection(float startangle, float endangle, float acceptablerange) {
  return Direction(startangle, endangle, acceptablerange, kFullTurn);
}

int Cleanbox::turndirectionDegrees(float startangle, float endangle, float acceptablerange) {
  // The value is exactly -1, 0 or 1, so the cast loses nothing.
  return static_cast<int>(Direction(startangle, endangle, acceptablerange, 360.0f));
}

// Lands on the target when it is less than one step away, so the angle does not swing past it.
// Otherwise the result is not wrapped and can leave the range by up to a step; makposang brings it
// back.
float Cleanbox::TurnTo(float currentangle, float targetangle, float turnspeed) {
  if (std::fabs(targetangle - currentangle) < turnspeed) return targetangle;
  return currentangle + turnspeed * turndirection(currentangle, targetangle, 0.0f);
}

// Moves by a share of the remaining angle: from 1 to 2 with 0.25 gives 1.25. Since each step
// shrinks with the distance, the 0.01 limit is what lets repeated calls end exactly on the target.
float Cleanbox::TurnToProportional(float currentangle, float targetangle, float percentage) {
  if (std::fabs(targetangle - currentangle) < 0.01f) return targetangle;
  return currentangle +
         turndirection(currentangle, targetangle, 0.0f) * angdist(currentangle, targetangle) * percentage;
}

// Returns the squared distance, which saves the square root: offsets of 3 and 4 give 25. Compare
// it with squared ranges only, as InRange2D does.
float Cleanbox::dist2dCompare(platform::Vector2 a, platform::Vector2 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

float Cleanbox::dist2dCompare(platform::Vector3 a, platform::Vector3 b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return dx * dx + dz * dz;
}

float Cleanbox::dist2dCompare(platform::Vector3 a) { return dist2dCompare(a, platform::Vector3::Zero()); }
float Cleanbox::dist2d(platform::Vector3 a, platform::Vector3 b) { return std::sqrt(dist2dCompare(a, b)); }
float Cleanbox::dist2d(platform::Vector3 a) { return dist2d(a, platform::Vector3::Zero()); }

bool Cleanbox::InRange2D(platform::Vector3 p1, platform::Vector3 p2, float range) {
  // The comparison is strict, so a point exactly at the range is outside. Squaring makes a
  // negative range act like a positive one.
  return dist2dCompare(p1, p2) < range * range;
}

bool Cleanbox::InRange2D(platform::Vector3 p1, float range) { return InRange2D(p1, platform::Vector3::Zero(), range); }

bool Cleanbox::within(platform::Vector2 position, const platform::Rect& dimensions) {
  // All four edges count as inside, so two rectangles that share an edge both contain a point on
  // it.
  return position.x >= dimensions.x && position.y >= dimensions.y && position.x <= dimensions.x + dimensions.width &&
         position.y <= dimensions.y + dimensions.height;
}

bool Cleanbox::within(float positionx, float positiony, float left, float top, float right, float bottom) {
  return left <= positionx && positionx <= right && top <= positiony && positiony <= bottom;
}

int Cleanbox::IdentifySide(platform::Vector3 original, platform::Vector3 test) {
  // Compares the two halves of the x-z cross product. An original of (1, 0, 0) with a test of (0,
  // 0, 1) gives 1 > 0 and so -1; vectors on one line, or a zero vector, give 1.
  return original.x * test.z > original.z * test.x ? -1 : 1;
}

// Counts the edges crossed by a line running from the point towards larger x; an odd count means
// inside. For a square from 0 to 2 and the point (1, 1), only the edge at x = 2 is crossed, so the
// point is inside.
bool Cleanbox::PointInPoly(float x, float z, const std::list<platform::Vector3>& pointlist) {
  if (pointlist.size() < 3) return false;
  bool inside = false;
  // Starting from the last point makes the first edge the one that closes the polygon.
  platform::Vector3 previous = pointlist.back();
  for (const platform::Vector3& current : pointlist) {
    const float xi = current.x, zi = current.z, xj = previous.x, zj = previous.z;
    // Each edge includes its lower end but not its upper one, so a line through a shared corner is
    // not counted twice. Edges of constant z never span, which keeps the division below from
    // dividing by zero.
    const bool spans = (zi <= z && z < zj) || (zj <= z && z < zi);
    if (spans && x < xi + (xj - xi) * (z - zi) / (zj - zi)) inside = !inside;
    previous = current;
  }
  return inside;
}

namespace {

// Roots t of |start + t d - centre| = radius in the ground plane, larger first; none when the line misses.
int CircleRoots(platform::Vector3 centre, float radius, platform::Vector3 start, platform::Vector3 end, float roots[2]) {
  const float dx = end.x - start.x, dz = end.z - start.z;
  const float fx = start.x - centre.x, fz = start.z - centre.z;
  const float a = dx * dx + dz * dz;
  const float b = 2.0f * (fx * dx + fz * dz);
  const float c = fx * fx + fz * fz - radius * radius;
  // For a circle of radius 1 at the origin and a line from x = -2 to 2, a = 16, b = -16 and c = 3.
  // The discriminant is 64 and the roots are 0.75 and 0.25.
  const float discriminant = b * b - 4.0f * a * c;
  // A start equal to the end has no direction and would divide by zero. The roots are left unset
  // here, so callers must go by the returned count.
  if (a == 0.0f || discriminant < 0.0f) return 0;
  const float root = std::sqrt(discriminant);
  roots[0] = (-b + root) / (2.0f * a);
  roots[1] = (-b - root) / (2.0f * a);
  return 2;
}

}  // namespace

// Tests whether the segment crosses the circle's edge strictly between its ends. A segment lying
// wholly inside the circle has its roots outside 0 to 1 and gives false.
bool Cleanbox::CircleLineIntersection(platform::Vector3 circlepos, float radius, platform::Vector3 linestart,
                                      platform::Vector3 lineend) {
  float roots[2];
  const int count = CircleRoots(circlepos, radius, linestart, lineend, roots);
  for (int i = 0; i < count; ++i) {
    if (roots[i] > 0.0f && roots[i] < 1.0f) return true;
  }
  return false;
}

platform::Vector3 Cleanbox::CircleLineIntersectionPoint(platform::Vector3 circlepos, float radius,
                                                        platform::Vector3 linestart, platform::Vector3 lineend) {
  float roots[2];
  const int count = CircleRoots(circlepos, radius, linestart, lineend, roots);
  // The larger root is tried first, so of two crossings the one nearer lineend is returned. With
  // roots 0.75 and 0.25 on a line from x = -2 to 2, that is x = 1.
  for (int i = 0; i < count; ++i) {
    const float t = roots[i];
    if (t > 0.0f && t < 1.0f) {
      return {linestart.x + t * (lineend.x - linestart.x), 0.0f, linestart.z + t * (lineend.z - linestart.z)};
    }
  }
  return platform::Vector3::Zero();
}

float Cleanbox::Sinf_QuadraticCurveArc(float percentage, float archeight) {
  // Maps 0 to 1 onto -1 to 1, giving a parabola that is 0 at both ends and archeight in the
  // middle; 0.25 gives three quarters of it. Percentages outside 0 to 1 go negative.
  const float p = 2.0f * percentage - 1.0f;
  return (1.0f - p * p) * archeight;
}

// Landing on the boundary counts as passing and starting on it does not, so consecutive steps in
// one direction report it once: 3 plus 2 passes 5, and the next step from 5 does not.
bool Cleanbox::HasPassed(float originalvalue, float changevalue, float boundaryvalue) {
  const float after = originalvalue + changevalue;
  if (changevalue > 0.0f) return originalvalue < boundaryvalue && after >= boundaryvalue;
  if (changevalue < 0.0f) return originalvalue > boundaryvalue && after <= boundaryvalue;
  return false;
}

platform::Vector3 Cleanbox::ClampVector(platform::Vector3 vec, float clamplength) {
  const float length = vec.Length();
  // The zero test prevents a division by zero when the clamp length is zero too. A vector of
  // length 5 clamped to 2 is scaled by 0.4.
  if (length < clamplength || length == 0.0f) return vec;
  return vec * (clamplength / length);
}

platform::Vector3 Cleanbox::ClampVectorToFloor(platform::Vector3 vec, float overrideYvalue) {
  return {vec.x, overrideYvalue, vec.z};
}

platform::Vector3 Cleanbox::RandomOffset(float radius, float ymultiplier) {
  // Each call draws three numbers in the order x, y, z, even with a ymultiplier of 0, so changing
  // this shifts what later users of the shared source receive. The offsets fill a box, so a corner
  // lies farther away than the radius.
  platform::Random& random = RandomSource();
  const float x = random.Range(-radius, radius);
  const float y = random.Range(-radius, radius) * ymultiplier;
  const float z = random.Range(-radius, radius);
  return {x, y, z};
}

std::string Cleanbox::TrimText(const std::string& text, int frontchars, int backchars) {
  if (frontchars == 0 && backchars == 0) return text;
  // A signed length lets the subtraction go below zero, where size_t would wrap. Removing exactly
  // the whole text is allowed and gives an empty string; a failure returns the word "ERROR" as
  // ordinary text.
  const auto length = static_cast<long long>(text.size());
  if (frontchars < 0 || backchars < 0 || length - frontchars - backchars < 0) {
    platform::Log::Error("Cannot trim negative length " + text + "    ");
    return "ERROR";
  }
  return text.substr(static_cast<std::size_t>(frontchars),
                     static_cast<std::size_t>(length - frontchars - backchars));
}

std::string Cleanbox::TrimText(const std::string& text, const std::string& prefix_to_remove,
                               const std::string& suffix_to_remove) {
  // Only the lengths of the prefix and suffix are used; the text is not compared with them.
  return TrimText(text, static_cast<int>(prefix_to_remove.size()), static_cast<int>(suffix_to_remove.size()));
}

std::string Cleanbox::CapitalizeFirstLetter(const std::string& s) {
  if (s.empty()) return s;
  std::string out = s;
  // toupper is undefined for negative values other than EOF, hence the cast through unsigned char.
  out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string Cleanbox::OrdinalNumber(int num) {
  std::string text = std::to_string(num);
  // Tens digit 1 covers 10 to 19, so 11, 12 and 113 take "th" while 21 takes "st". Negative
  // numbers take "th" as well.
  if (num < 0 || (num % 100) / 10 == 1) return text + "th";
  switch (num % 10) {
    case 1: return text + "st";
    case 2: return text + "nd";
    case 3: return text + "rd";
    default: return text + "th";
  }
}

std::string Cleanbox::ShortenLargeNumber(std::int64_t number) {
  // Single precision, as the figures on screen have always been computed.
  const auto value = static_cast<float>(number);
  // The limits are exclusive: 1000 stays "1000" while 1500 becomes "1.5K". The unit is chosen
  // before rounding, so 999999 gives "1000K". Negative numbers are printed in full.
  if (number > 1000000000) return FormatOneDecimal(value / 1e9f) + "B";
  if (number > 1000000) return FormatOneDecimal(value / 1e6f) + "M";
  if (number > 1000) return FormatOneDecimal(value / 1e3f) + "K";
  return std::to_string(number);
}

std::string Cleanbox::ShortenTimeString(float seconds) {
  // Rounding up keeps a countdown at "1s" until it reaches zero; 59.2 becomes 60 and prints "1m
  // 0s".
  const auto s = static_cast<std::int64_t>(std::ceil(static_cast<double>(seconds)));
  const std::int64_t m = s / 60;
  const std::int64_t h = m / 60;
  const std::int64_t d = h / 24;
  const std::int64_t w = d / 7;
  const auto text = [](std::int64_t big, const char* bigUnit, std::int64_t small, const char* smallUnit) {
    return std::to_string(big) + bigUnit + " " + std::to_string(small) + smallUnit;
  };
  // Each count is a total, so the smaller unit needs its remainder. 90061 seconds are 25 hours or
  // 1 day, giving "1d 1h"; anything below the second unit is dropped.
  if (w > 0) return text(w, "w", d % 7, "d");
  if (d > 0) return text(d, "d", h % 24, "h");
  if (h > 0) return text(h, "h", m % 60, "m");
  if (m > 0) return text(m, "m", s % 60, "s");
  return std::to_string(s) + "s";
}

void Cleanbox::PrintFullException(const std::exception& e) {
  constexpr int kMaxMessages = 10;
  const std::exception* current = &e;
  std::exception_ptr keep;  // holds the nested exception that `current` points into
  for (int count = 0; current != nullptr; ++count) {
    // Bounds the walk at ten messages; a longer chain ends with this line instead.
    if (count == kMaxMessages) {
      platform::Log::Error("Error: >10 inner exceptions!");
      return;
    }
    platform::Log::Error(current->what());
    const auto* nested = dynamic_cast<const std::nested_exception*>(current);
    if (nested == nullptr || nested->nested_ptr() == nullptr) return;
    keep = nested->nested_ptr();
    try {
      // An exception_ptr cannot be read directly, so rethrowing is how the inner exception is
      // reached. One not derived from std::exception has no message and ends the walk.
      std::rethrow_exception(keep);
    } catch (const std::exception& inner) {
      current = &inner;  // stays valid while `keep` holds the exception object
    } catch (...) {
      return;
    }
  }
}

std::string Cleanbox::LoadTextFile(const std::string& filename) {
  return platform::ContentSystem::ReadResourceText(filename);
}

std::string Cleanbox::LoadTextFile(const platform::TextAsset& file) { return file.text; }

platform::Random& Cleanbox::RandomSource() {
  if (platform::Runtime* runtime = platform::Runtime::Current()) return runtime->random();
  // Without a runtime all callers share this one generator, which is created on first use and
  // continues its sequence between calls.
  static platform::Random fallback;
  return fallback;
}

}  // namespace toolkit
