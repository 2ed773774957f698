#include "platform/ui/CaretMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// "ab" shaped as two clusters, then "ffi" as one ligature cluster, on line 0
// (y 0..10); a break; "cd" on line 1 (y -12..-2).
const std::string kText = "abffi cd";
std::vector<CaretStop> Stops() {
  return {
      {0, 0, 0, 0, 10},   {1, 0, 5, 0, 10},    {2, 0, 10, 0, 10},  {5, 0, 22, 0, 10},
      {6, 0, 25, 0, 10},  // the line's end: offset 6 starts the next line
      {6, 1, 0, -12, -2}, {7, 1, 6, -12, -2},  {8, 1, 12, -12, -2},
  };
}

TEST(CaretMapTest, BoundariesInsideAClusterAreSpreadAcrossIt) {
  const CaretMap map(Stops(), kText);
  struct Case {
    std::size_t offset;
    float x;
    int line;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0}, {1, 5, 0}, {2, 10, 0}, {3, 14, 0}, {4, 18, 0}, {5, 22, 0},
                                         {6, 0, 1},  // a break stands at the start of the next line
                                         {7, 6, 1},  {8, 12, 1}, {99, 12, 1}}) {
    const CaretStop at = map.At(c.offset);
    EXPECT_FLOAT_EQ(at.x, c.x) << c.offset;
    EXPECT_EQ(at.line, c.line) << c.offset;
  }
}

TEST(CaretMapTest, APointPicksTheNearestBoundaryOnItsLine) {
  const CaretMap map(Stops(), kText);
  struct Case {
    Vector2 point;
    std::size_t offset;
  };
  for (const Case& c : std::vector<Case>{{{-30, 5}, 0}, {{6, 5}, 1}, {{15, 5}, 3}, {{100, 5}, 6},
                                         {{2, -7}, 6}, {{7, -7}, 7}, {{50, -50}, 8}, {{4, 40}, 1}}) {
    EXPECT_EQ(map.Nearest(c.point), c.offset) << c.point.x << "," << c.point.y;
  }
}

TEST(CaretMapTest, ASelectionCoversOneRectanglePerLine) {
  const CaretMap map(Stops(), kText);
  const std::vector<Rect> across = map.Span(7, 1);
  ASSERT_EQ(across.size(), 2u);
  EXPECT_EQ(across[0], (Rect{5, 0, 20, 10}));
  EXPECT_EQ(across[1], (Rect{0, -12, 6, 10}));
  EXPECT_TRUE(map.Span(3, 3).empty());
  EXPECT_EQ(map.Span(2, 4), (std::vector<Rect>{{10, 0, 8, 10}}));
}

TEST(CaretMapTest, NothingLaidOutPlacesNothing) {
  const CaretMap map;
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.Nearest({10, 10}), 0u);
  EXPECT_TRUE(map.Span(0, 5).empty());
}

}  // namespace
}  // namespace platform
