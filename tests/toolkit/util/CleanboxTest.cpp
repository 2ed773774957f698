/*
 * Checks Cleanbox's static helpers against values worked out by hand: angles, ground-plane
 * distances, geometry, clamping, random picks, text and exception logging. The arithmetic helpers
 * are called directly and need no set-up. The random ones draw from a live platform::Runtime, so
 * their test builds one first. The trimming and exception tests open a LogCapture before the call,
 * because the logged lines are part of the result they compare. In the 3D overloads the ground
 * plane is x and z, with z in the place of the 2D y.
 */
#include "toolkit/util/Cleanbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace toolkit {
namespace {

using platform::Vector3;
constexpr float kPi = 3.14159265f;

// A bearing is 0 along +y and grows towards +x, the reverse of the usual atan2(y, x) angle.
// Negative results are lifted by one turn: (-1, 1) lies at -pi/4 and is reported as 7*pi/4.
TEST(CleanboxTest, AnglesAreBearingsFromPlusYBroughtIntoOneTurn) {
  struct Case {
    float x2, y2, expected;
  } cases[] = {{0, 1, 0.0f}, {1, 0, kPi / 2}, {0, -1, kPi}, {-1, 0, 3 * kPi / 2}, {-1, 1, 7 * kPi / 4}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Cleanbox::angfrom(0, 0, c.x2, c.y2), c.expected, 1e-5f) << c.x2 << "," << c.y2;
  }
  // The step is 1 in x and 0 in z, hence a quarter turn. The y values differ by 8, so letting
  // height in would change the angle.
  EXPECT_NEAR(Cleanbox::angfrom(Vector3{1, 5, 1}, Vector3{2, -3, 1}), kPi / 2, 1e-5f);  // x and z only
  // The degree factor is 57.32, which makes a quarter turn about 90.04. A plain 90 would miss the
  // 1e-3 tolerance.
  EXPECT_NEAR(Cleanbox::angfromDegrees(0, 0, 1, 0), kPi / 2 * 57.32f, 1e-3f);
  EXPECT_NEAR(Cleanbox::makposang(-1.0f), 6.283185f - 1.0f, 1e-6f);
  EXPECT_NEAR(Cleanbox::makposang(7.0f), 7.0f - 6.283185f, 1e-6f);
  // The result is about -0.717, still negative: input more than one turn out of range does not end
  // up inside it.
  EXPECT_NEAR(Cleanbox::makposang(-7.0f), -7.0f + 6.283185f, 1e-6f);  // one correction only
  EXPECT_EQ(Cleanbox::makposang(3.0f), 3.0f);
}

TEST(CleanboxTest, DistancesAndTurnsTakeTheShortWay) {
  // The direct gap is 6.1, so the way through zero is shorter: 6.283185 - 6.1 = 0.183185.
  EXPECT_NEAR(Cleanbox::angdist(0.1f, 6.2f), 0.183185f, 1e-4f);
  EXPECT_NEAR(Cleanbox::angdistDegrees(10.0f, 350.0f), 20.0f, 1e-4f);
  // The sign is the way to turn: +1 raises the angle, -1 lowers it. From 6.0 up through the wrap
  // to 0.2 is about 0.48, against 5.8 going down. The third argument is a dead zone, and a gap
  // inside it gives 0, as with 1.0 and 1.005 below.
  EXPECT_EQ(Cleanbox::turndirection(6.0f, 0.2f, 0.01f), 1.0f);
  EXPECT_EQ(Cleanbox::turndirection(0.2f, 6.0f, 0.01f), -1.0f);
  EXPECT_EQ(Cleanbox::turndirection(1.0f, 2.0f, 0.01f), 1.0f);
  EXPECT_EQ(Cleanbox::turndirection(1.0f, 1.005f, 0.01f), 0.0f);
  EXPECT_EQ(Cleanbox::turndirectionDegrees(350.0f, 10.0f, 1.0f), 1);
  EXPECT_EQ(Cleanbox::turndirectionDegrees(10.0f, 20.0f, 15.0f), 0);
  EXPECT_NEAR(Cleanbox::TurnTo(6.0f, 0.2f, 0.1f), 6.1f, 1e-5f);  // not brought back into one turn
  // The remaining 0.05 is less than the 0.1 step, so the target itself comes back. The exact
  // comparison makes sure the turn neither overshoots nor stops just short.
  EXPECT_EQ(Cleanbox::TurnTo(1.0f, 1.05f, 0.1f), 1.05f);
  EXPECT_NEAR(Cleanbox::TurnToProportional(1.0f, 2.0f, 0.5f), 1.5f, 1e-5f);
  // Half of the 0.005 gap would give 1.0025. Gaps this small snap to the target instead, so a
  // proportional turn does finish.
  EXPECT_EQ(Cleanbox::TurnToProportional(1.0f, 1.005f, 0.5f), 1.005f);
}

TEST(CleanboxTest, GroundPlaneDistancesIgnoreHeight) {
  // The result is the squared distance, 3*3 + 4*4 = 25, so it has to be compared with a squared
  // range. dist2d below takes the root and, given one point, measures from the origin.
  EXPECT_EQ(Cleanbox::dist2dCompare(platform::Vector2{1, 2}, platform::Vector2{4, 6}), 25.0f);
  EXPECT_EQ(Cleanbox::dist2dCompare(Vector3{0, 9, 0}, Vector3{3, -9, 4}), 25.0f);
  EXPECT_EQ(Cleanbox::dist2d(Vector3{3, 100, 4}), 5.0f);
  EXPECT_TRUE(Cleanbox::InRange2D(Vector3{2.9f, 50, 0}, 3.0f));
  EXPECT_FALSE(Cleanbox::InRange2D(Vector3{3, 0, 0}, 3.0f));  // exactly at the range is outside
  EXPECT_FALSE(Cleanbox::InRange2D(Vector3{1, 0, 1}, Vector3{1, 0, 4}, 3.0f));
}

TEST(CleanboxTest, WithinIncludesTheEdges) {
  // Position and size, not two corners: the far corner is (1 + 2, 1 + 3) = (3, 4), and it still
  // counts as inside.
  const platform::Rect rect{1, 1, 2, 3};
  EXPECT_TRUE(Cleanbox::within(platform::Vector2{1, 1}, rect));
  EXPECT_TRUE(Cleanbox::within(platform::Vector2{3, 4}, rect));
  EXPECT_FALSE(Cleanbox::within(platform::Vector2{3.01f, 4}, rect));
  EXPECT_TRUE(Cleanbox::within(0, 0, 0, 0, 1, 1));
  EXPECT_FALSE(Cleanbox::within(-0.1f, 0, 0, 0, 1, 1));
}

TEST(CleanboxTest, PolygonsCirclesAndSides) {
  const std::list<Vector3> square = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
  EXPECT_TRUE(Cleanbox::PointInPoly(2, 2, square));
  EXPECT_FALSE(Cleanbox::PointInPoly(5, 2, square));
  EXPECT_FALSE(Cleanbox::PointInPoly(2, 5, square));
  EXPECT_FALSE(Cleanbox::PointInPoly(0.5f, 0.5f, {{0, 0, 0}, {4, 0, 0}}));  // fewer than 3 points
  // An L shape with its notch at large x and z. The point (3, 3) is inside the bounding box but in
  // the notch, so a box or convex-hull test would wrongly accept it.
  const std::list<Vector3> ell = {{0, 0, 0}, {4, 0, 0}, {4, 0, 1}, {1, 0, 1}, {1, 0, 4}, {0, 0, 4}};
  EXPECT_FALSE(Cleanbox::PointInPoly(3, 3, ell));
  EXPECT_TRUE(Cleanbox::PointInPoly(0.5f, 3, ell));

  // A segment through a unit circle at the origin: the far root (t = 0.8) comes first.
  EXPECT_TRUE(Cleanbox::CircleLineIntersection({0, 0, 0}, 1.0f, {-3, 0, 0}, {1, 0, 0}));
  // The segment is 5 long and meets the circle at x = -1 (t = 0.4) and x = 1 (t = 0.8), and the
  // far one is returned. The inputs lie at height 5, yet the hit has y = 0.
  const Vector3 hit = Cleanbox::CircleLineIntersectionPoint({0, 0, 0}, 1.0f, {-3, 5, 0}, {2, 5, 0});
  EXPECT_NEAR(hit.x, 1.0f, 1e-5f);
  EXPECT_EQ(hit.y, 0.0f);
  // Two different misses: this line passes at distance 2 and never meets the circle, while the
  // next one would meet it only at t = 2 and t = 4, beyond the segment's end.
  EXPECT_FALSE(Cleanbox::CircleLineIntersection({0, 0, 0}, 1.0f, {-3, 0, 2}, {3, 0, 2}));
  EXPECT_FALSE(Cleanbox::CircleLineIntersection({0, 0, 0}, 1.0f, {-3, 0, 0}, {-2, 0, 0}));
  // Ending exactly on the far side leaves the near root (t = 0.5) as the only one inside.
  EXPECT_NEAR(Cleanbox::CircleLineIntersectionPoint({0, 0, 0}, 1.0f, {-3, 0, 0}, {1, 0, 0}).x, -1.0f, 1e-5f);
  // A miss returns the zero vector, which could also be a real hit on a circle through the origin.
  // CircleLineIntersection is what tells the two apart.
  EXPECT_EQ(Cleanbox::CircleLineIntersectionPoint({0, 0, 0}, 1.0f, {-3, 0, 2}, {3, 0, 2}), Vector3::Zero());

  EXPECT_EQ(Cleanbox::IdentifySide({1, 0, 0}, {0, 0, 1}), -1);
  EXPECT_EQ(Cleanbox::IdentifySide({1, 0, 0}, {0, 0, -1}), 1);
  // A parallel vector is on neither side and is counted as +1, so callers get no 0 for it.
  EXPECT_EQ(Cleanbox::IdentifySide({1, 0, 0}, {2, 0, 0}), 1);
}

TEST(CleanboxTest, ArcsBoundariesClampsAndSigns) {
  // The arc is 0 at both ends and reaches the given height halfway. The comparison at 1.0 is
  // exact, which a plain sinf of a float pi would fail by about 1e-7.
  EXPECT_EQ(Cleanbox::Sinf_QuadraticCurveArc(0.0f, 2.0f), 0.0f);
  EXPECT_EQ(Cleanbox::Sinf_QuadraticCurveArc(0.5f, 2.0f), 2.0f);
  EXPECT_EQ(Cleanbox::Sinf_QuadraticCurveArc(1.0f, 2.0f), 0.0f);
  // Landing on the boundary counts as passing it, from below (0 + 1) or above (2 - 1). Starting on
  // it does not, nor does moving away or standing still.
  struct Case {
    float original, change, boundary;
    bool passed;
  } cases[] = {{0, 1, 1, true}, {0, 0.5f, 1, false}, {2, -1, 1, true}, {2, -0.5f, 1, false},
               {1, 1, 1, false}, {0, -1, 1, false}, {0, 0, 0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cleanbox::HasPassed(c.original, c.change, c.boundary), c.passed)
        << c.original << " + " << c.change << " vs " << c.boundary;
  }
  EXPECT_EQ(Cleanbox::ClampVector({3, 0, 4}, 10.0f), (Vector3{3, 0, 4}));
  // The length is 5, so both parts are scaled by 2.5 / 5 and the direction is kept.
  const Vector3 clamped = Cleanbox::ClampVector({3, 0, 4}, 2.5f);
  EXPECT_NEAR(clamped.x, 1.5f, 1e-5f);
  EXPECT_NEAR(clamped.z, 2.0f, 1e-5f);
  EXPECT_EQ(Cleanbox::ClampVectorToFloor({1, 5, 2}, 0.5f), (Vector3{1, 0.5f, 2}));
  // Zero counts as positive here, so it matches 5 but not -1.
  EXPECT_TRUE(Cleanbox::SameSign(0, 5));
  EXPECT_FALSE(Cleanbox::SameSign(-1, 0));
  EXPECT_TRUE(Cleanbox::SameSign(-1, -7));
  EXPECT_EQ(Cleanbox::larger(2, 3), 3);
  EXPECT_EQ(Cleanbox::smaller(2.5f, -1.0f), -1.0f);
  int a = 1, b = 2;
  Cleanbox::Swap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(CleanboxTest, RandomPicksComeFromTheRuntimesSeededSource) {
  platform::Runtime runtime;
  for (int i = 0; i < 100; ++i) {
    // The second argument scales the vertical range: y stays within 2.0 * 0.5 = 1.
    const Vector3 offset = Cleanbox::RandomOffset(2.0f, 0.5f);
    EXPECT_LE(std::fabs(offset.x), 2.0f);
    EXPECT_LE(std::fabs(offset.y), 1.0f);
    EXPECT_LE(std::fabs(offset.z), 2.0f);
  }
  // An empty list yields a value-initialised element, here 0, which looks the same as a real 0 in
  // the list.
  EXPECT_EQ(Cleanbox::PickRandomFromList(std::vector<int>{}), 0);
  EXPECT_EQ(Cleanbox::PickRandomFromList(std::vector<int>{7}), 7);

  // Picks are made without repeats, so asking for 5 out of 3 gives each element once. The order is
  // random, hence the sort before comparing.
  std::vector<int> three = Cleanbox::PickRandomFromList(std::vector<int>{1, 2, 3}, 5);
  std::sort(three.begin(), three.end());
  EXPECT_EQ(three, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Cleanbox::PickRandomFromList(std::vector<int>{1, 2, 3}, 2).size(), 2u);
  EXPECT_TRUE(Cleanbox::PickRandomFromList(std::vector<int>{1, 2, 3}, 0).empty());

  std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int>& same = Cleanbox::ScrambleList(list);
  EXPECT_EQ(&same, &list);
  // One of the 40,320 orders of eight values is the starting one, so a shuffle may legitimately
  // return it. Draws added above this line can change which order comes out.
  EXPECT_NE(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

  // Each call builds and seeds its own runtime, so both start from the same state. Picking all ten
  // values compares a whole ordering rather than one lucky match.
  auto draw = [] {
    platform::Runtime seeded;  // the newest runtime's source is the one drawn from
    seeded.random().Seed(9);
    return Cleanbox::PickRandomFromList(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10);
  };
  EXPECT_EQ(draw(), draw());
}

TEST(CleanboxTest, TrimmingCutsCountsAndRefusesTooShortTexts) {
  platform::LogCapture log;
  EXPECT_EQ(Cleanbox::TrimText("board_Classic", 6, 0), "Classic");
  EXPECT_EQ(Cleanbox::TrimText("board_btn_Forest", "board_btn_", ""), "Forest");
  EXPECT_EQ(Cleanbox::TrimText("xxClassicyy", "ab", "cd"), "Classic");  // lengths only, not matched
  EXPECT_EQ(Cleanbox::TrimText("ab", 0, 0), "ab");
  // Cutting exactly the whole length is allowed and leaves an empty text without an error. Only 2
  // + 1 = 3 characters out of 2, below, is refused.
  EXPECT_EQ(Cleanbox::TrimText("ab", 1, 1), "");
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  EXPECT_EQ(Cleanbox::TrimText("ab", 2, 1), "ERROR");
  EXPECT_TRUE(log.Contains("Cannot trim negative length ab    "));
}

TEST(CleanboxTest, NumbersAndWords) {
  // 11, 12 and 13 take "th" by their last two digits, so 111 and 113 do too while 101 gives "st".
  // Negative numbers take "th" whatever their last digit.
  const std::pair<int, const char*> ordinals[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                  {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                  {22, "22nd"}, {101, "101st"}, {111, "111th"}, {113, "113th"},
                                                  {0, "0th"},   {-1, "-1th"}};
  for (const auto& [number, text] : ordinals) EXPECT_EQ(Cleanbox::OrdinalNumber(number), text);

  // A unit starts strictly above its threshold: 1000 stays as it is and 1001 becomes "1K", just as
  // 1000000 is still "1000K". 999999 rounds to "1000K" without moving up to M. Negative numbers
  // are not shortened.
  const std::pair<std::int64_t, const char*> shortened[] = {
      {1000, "1000"}, {1001, "1K"},       {1500, "1.5K"},         {999999, "1000K"},
      {2500000, "2.5M"}, {1000000, "1000K"}, {3200000000LL, "3.2B"}, {-5000, "-5000"}, {42, "42"}};
  for (const auto& [number, text] : shortened) EXPECT_EQ(Cleanbox::ShortenLargeNumber(number), text) << number;

  EXPECT_EQ(Cleanbox::CapitalizeFirstLetter("forest"), "Forest");
  EXPECT_EQ(Cleanbox::CapitalizeFirstLetter("Forest"), "Forest");
}

TEST(CleanboxTest, ExceptionChainsAreLoggedUpToTenMessages) {
  // Each level wraps the one below it.
  auto nest = [](int depth) -> std::exception_ptr {
    std::exception_ptr current;
    try {
      throw std::runtime_error("level 0");
    } catch (...) {
      current = std::current_exception();
    }
    for (int i = 1; i < depth; ++i) {
      try {
        // std::throw_with_nested stores the exception being handled at that moment, so the lower
        // level must be rethrown and caught first. The outer try then catches the wrapped result
        // as the new top level.
        try {
          std::rethrow_exception(current);
        } catch (...) {
          std::throw_with_nested(std::runtime_error("level " + std::to_string(i)));
        }
      } catch (...) {
        current = std::current_exception();
      }
    }
    return current;
  };
  // An exception_ptr cannot be read directly. Rethrowing it gives the std::exception reference
  // that PrintFullException takes, with the nested part intact.
  auto print = [](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& error) {
      Cleanbox::PrintFullException(error);
    }
  };
  {
    platform::LogCapture log;
    print(nest(3));
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), (std::vector<std::string>{"level 2", "level 1", "level 0"}));
  }
  {
    platform::LogCapture log;
    print(nest(12));
    const auto lines = log.Texts(platform::LogLevel::Error);
    // Twelve levels give ten messages, level 11 down to level 2, and then the notice in place of
    // levels 1 and 0. The ASSERT stops the test before lines[9] could read past the end.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.front(), "level 11");
    EXPECT_EQ(lines[9], "level 2");
    EXPECT_EQ(lines.back(), "Error: >10 inner exceptions!");
  }
}

}  // namespace
}  // namespace toolkit
