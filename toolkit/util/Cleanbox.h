#pragma once
// Cleanbox: the toolkit's bag of small static helpers. Angles are radians with a full
// turn of 6.283185 and are not normalised beyond one correction; "2d"/"2D" helpers
// work in the ground plane (x and z of a Vector3, y ignored). Random draws come from
// the running runtime's generator, so a seeded runtime gives repeatable results.
#include <cstdint>
#include <exception>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Rect.h"

namespace platform {
struct TextAsset;
}

namespace toolkit {

class Cleanbox {
 public:
  static constexpr float kFullTurn = 6.283185f;
  // Degrees per radian as the game has always used it (not 57.2958).
  static constexpr float kDegreesPerRadian = 57.32f;

  // --- angles ---
  static float angfrom(float x1, float y1, float x2, float y2);
  static float angfrom(platform::Vector3 a, platform::Vector3 b);
  static float angfromDegrees(float x1, float y1, float x2, float y2);
  static float makposang(float heading);
  static float angdist(float angle1, float angle2);
  static float angdistDegrees(float angle1, float angle2);
  static float turndirection(float startangle, float endangle, float acceptablerange);
  static int turndirectionDegrees(float startangle, float endangle, float acceptablerange);
  static float TurnTo(float currentangle, float targetangle, float turnspeed);
  static float TurnToProportional(float currentangle, float targetangle, float percentage);

  // --- distances, ranges and shapes ---
  static float dist2dCompare(platform::Vector2 a, platform::Vector2 b);
  static float dist2dCompare(platform::Vector3 a, platform::Vector3 b);
  static float dist2dCompare(platform::Vector3 a);
  static float dist2d(platform::Vector3 a, platform::Vector3 b);
  static float dist2d(platform::Vector3 a);
  static bool InRange2D(platform::Vector3 p1, platform::Vector3 p2, float range);
  static bool InRange2D(platform::Vector3 p1, float range);
  static bool within(platform::Vector2 position, const platform::Rect& dimensions);
  static bool within(float positionx, float positiony, float left, float top, float right, float bottom);
  static int IdentifySide(platform::Vector3 original, platform::Vector3 test);
  static bool PointInPoly(float x, float z, const std::list<platform::Vector3>& pointlist);
  static bool CircleLineIntersection(platform::Vector3 circlepos, float radius, platform::Vector3 linestart,
                                     platform::Vector3 lineend);
  static platform::Vector3 CircleLineIntersectionPoint(platform::Vector3 circlepos, float radius,
                                                       platform::Vector3 linestart, platform::Vector3 lineend);
  static float Sinf_QuadraticCurveArc(float percentage, float archeight);
  static bool HasPassed(float originalvalue, float changevalue, float boundaryvalue);

  // --- vectors, numbers and signs ---
  static platform::Vector3 ClampVector(platform::Vector3 vec, float clamplength);
  static platform::Vector3 ClampVectorToFloor(platform::Vector3 vec, float overrideYvalue);
  static float larger(float a, float b) { return a > b ? a : b; }
  static int larger(int a, int b) { return a > b ? a : b; }
  static float smaller(float a, float b) { return a < b ? a : b; }
  static int smaller(int a, int b) { return a < b ? a : b; }
  static bool SameSign(int x, int y) { return (x < 0) == (y < 0); }
  static platform::Vector3 RandomOffset(float radius, float ymultiplier);
  template <class T>
  static void Swap(T& lhs, T& rhs) {
    std::swap(lhs, rhs);
  }

  // --- lists ---
  template <class T>
  static T PickRandomFromList(const std::vector<T>& list);
  template <class T>
  static std::vector<T> PickRandomFromList(const std::vector<T>& list, int count);
  // Exactly 200 swaps of two uniformly chosen positions; the list must not be empty.
  template <class T>
  static std::vector<T>& ScrambleList(std::vector<T>& list);

  // --- text and numbers ---
  static std::string TrimText(const std::string& text, int frontchars, int backchars);
  // Cuts as many characters as the prefix and suffix have, without checking them.
  static std::string TrimText(const std::string& text, const std::string& prefix_to_remove,
                              const std::string& suffix_to_remove);
  static std::string CapitalizeFirstLetter(const std::string& s);
  static std::string OrdinalNumber(int num);
  static std::string ShortenLargeNumber(std::int64_t number);
  // Seconds (rounded up) as the two largest units: "1w 1d", "1d 1h", "1h 0m", "1m 1s", "59s".
  static std::string ShortenTimeString(float seconds);
  // Logs the message of `e` and of each nested exception, at most 10 of them.
  static void PrintFullException(const std::exception& e);
  // A text resource of the content's "resources" folder by name ("" when missing, logged).
  static std::string LoadTextFile(const std::string& filename);
  static std::string LoadTextFile(const platform::TextAsset& file);

  // The runtime's generator, or a process-wide one when no runtime runs.
  static platform::Random& RandomSource();
};

template <class T>
T Cleanbox::PickRandomFromList(const std::vector<T>& list) {
  if (list.empty()) return T{};
  const auto index = static_cast<std::size_t>(RandomSource().Value() * static_cast<double>(list.size()));
  return list[index < list.size() ? index : list.size() - 1];
}

template <class T>
std::vector<T> Cleanbox::PickRandomFromList(const std::vector<T>& list, int count) {
  std::vector<T> pool = list;
  std::vector<T> picked;
  while (static_cast<int>(picked.size()) < count && !pool.empty()) {
    const int index = RandomSource().Range(0, static_cast<int>(pool.size()));
    picked.push_back(std::move(pool[static_cast<std::size_t>(index)]));
    pool.erase(pool.begin() + index);
  }
  return picked;
}

template <class T>
std::vector<T>& Cleanbox::ScrambleList(std::vector<T>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < 200; ++i) {
    const int a = RandomSource().Range(0, count);
    const int b = RandomSource().Range(0, count);
    std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
  }
  return list;
}

}  // namespace toolkit
