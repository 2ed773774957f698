// Clipping cuts quads and their texture coordinates in proportion; batches split
// only where the texture changes.
#include <gtest/gtest.h>

#include "platform/content/Texture.h"
#include "platform/ui/DrawList.h"

namespace platform {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

// Corners run from bottom-left to bottom-right, top-right and top-left, with y pointing up. The
// texture coordinates below follow the same order, and the tests pick vertices by it.
std::array<Vector2, 4> Corners(float x0, float y0, float x1, float y1) {
  return {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
}
// v is 1 along the bottom edge and 0 along the top, so it falls as y rises.
const std::array<Vector2, 4> kUvs{Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}};

TEST(DrawListTest, AClipCutsAnAlignedQuadAndItsTextureCoordinates) {
  DrawList list;
  // The clip covers x 50 to 150 and y 0 to 50, so the right half of the quad's width and the lower
  // half of its height remain.
  list.SetClip(Rect{50, 0, 100, 50});
  list.AddQuad(Corners(0, 0, 100, 100), kUvs, kWhite, nullptr);
  ASSERT_EQ(list.quadCount(), 1u);
  const auto& v = list.vertices();
  EXPECT_FLOAT_EQ(v[0].x, 50);  // bottom-left moved right to the clip
  EXPECT_FLOAT_EQ(v[0].u, 0.5f);
  EXPECT_FLOAT_EQ(v[0].v, 1.0f);
  EXPECT_FLOAT_EQ(v[2].x, 100);  // top-right moved down to the clip
  EXPECT_FLOAT_EQ(v[2].y, 50);
  EXPECT_FLOAT_EQ(v[2].u, 1.0f);
  // The new top edge lies half way up the quad, so v is half way from 1 to 0.
  EXPECT_FLOAT_EQ(v[2].v, 0.5f);
}

TEST(DrawListTest, QuadsOutsideTheClipOrTransparentAreDropped) {
  DrawList list;
  list.SetClip(Rect{0, 0, 10, 10});
  list.AddQuad(Corners(20, 20, 30, 30), kUvs, kWhite, nullptr);
  // The clip is lifted so that the second quad can be dropped for its zero alpha alone.
  list.SetClip(std::nullopt);
  list.AddQuad(Corners(0, 0, 10, 10), kUvs, {1, 1, 1, 0}, nullptr);
  EXPECT_EQ(list.quadCount(), 0u);
}

TEST(DrawListTest, ARotatedQuadCrossingTheClipIsKeptWhole) {
  DrawList list;
  list.SetClip(Rect{0, 0, 10, 10});
  list.AddQuad({Vector2{5, 0}, Vector2{15, 5}, Vector2{10, 15}, Vector2{0, 10}}, kUvs, kWhite, nullptr);
  ASSERT_EQ(list.quadCount(), 1u);
  // This corner lies beyond the clip's edge at 10 and keeps its x of 15, so the quad was not cut.
  EXPECT_FLOAT_EQ(list.vertices()[1].x, 15);
}

TEST(DrawListTest, BatchesSplitWhereTheTextureChanges) {
  auto a = std::make_shared<Texture>();
  auto b = std::make_shared<Texture>();
  DrawList list;
  // Runs of equal textures share a batch: two without a texture, two with `a`, one with `b`, one
  // without. The last does not join the first batch, since that would change the drawing order.
  for (const TextureRef& texture : {TextureRef{}, TextureRef{}, TextureRef(a), TextureRef(a), TextureRef(b), TextureRef{}}) {
    list.AddQuad(Corners(0, 0, 1, 1), kUvs, kWhite, texture);
  }
  ASSERT_EQ(list.batches().size(), 4u);
  // A quad takes six indices, so two quads make 12, and the next batch starts at index 12.
  EXPECT_EQ(list.batches()[0].indexCount, 12u);
  EXPECT_EQ(list.batches()[1].texture, a);
  EXPECT_EQ(list.batches()[1].firstIndex, 12u);
  EXPECT_EQ(list.batches()[3].texture, nullptr);
}

}  // namespace
}  // namespace platform
