/*
 * Checks how a 1080 x 1920 display is fitted into windows of other shapes, and how points convert
 * between window pixels, with y down, and display units, with y up.
 */
#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

namespace platform {
namespace {

TEST(LetterboxTest, FitsTheReferenceAndCentresIt) {
  struct Case {
    Vector2 window;
    Rect viewport;
  };
  // For 800 x 960 the scale is the smaller of 800 / 1080 and 960 / 1920, so 0.5. The display is
  // 540 pixels wide and each bar (800 - 540) / 2 = 130.
  const Case cases[] = {
      {{540, 960}, {0, 0, 540, 960}},       // the reference's own aspect: no bars
      {{800, 960}, {130, 0, 540, 960}},     // wider: bars left and right
      {{540, 1200}, {0, 120, 540, 960}},    // taller: bars above and below
      {{1080, 1920}, {0, 0, 1080, 1920}},
  };
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit(c.window, {1080, 1920});
    EXPECT_EQ(box.viewport, c.viewport) << c.window.x << "x" << c.window.y;
  }
}

TEST(LetterboxTest, MapsWindowPointsToDisplayUnitsAndBack) {
  const Letterbox box = Letterbox::Fit({800, 960}, {1080, 1920});
  EXPECT_EQ(box.ToDisplay({130, 960}), (Vector2{0, 0}));       // bottom-left of the display
  EXPECT_EQ(box.ToDisplay({670, 0}), (Vector2{1080, 1920}));   // top-right
  EXPECT_EQ(box.ToDisplay({400, 480}), (Vector2{540, 960}));
  EXPECT_EQ(box.ToWindow({540, 960}), (Vector2{400, 480}));
  // x = 100 lies in the left bar, which ends at 130.
  EXPECT_FALSE(box.Contains({100, 480}));
}

// No area means a scale of zero, so the conversion must give a zero point rather than divide by
// it.
TEST(LetterboxTest, AnEmptyWindowMapsToNothing) {
  const Letterbox box = Letterbox::Fit({0, 0}, {1080, 1920});
  EXPECT_EQ(box.viewport, (Rect{}));
  EXPECT_EQ(box.ToDisplay({10, 10}), (Vector2{}));
}

}  // namespace
}  // namespace platform
