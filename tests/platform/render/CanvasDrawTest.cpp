// The canvas as a person sees it in the window: letterbox, layout, Transform
// offsets, sort order, sprites, alpha, masks and batching, each checked in pixels.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "tests/platform/render/WindowFixture.h"

namespace platform {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// A red full-screen background and a blue 200 x 200 box in the middle.
constexpr const char* kBoxScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Background", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image", "color": [1, 0, 0, 1]}]},
    {"name": "Box", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 200]},
       {"type": "Image", "color": [0, 0, 1, 1]},
       {"type": "Button"}]}]}
]})";

using CanvasDrawTest = WindowFixture;

TEST_F(CanvasDrawTest, TheCanvasFillsTheLetterboxOfAWiderWindow) {
  window->SetSize(800, 960);
  Load(kBoxScene);
  const Screenshot shot = Shot("canvas_letterbox");
  ASSERT_EQ(shot.width(), 800);
  EXPECT_TRUE(shot.Near(60, 480, kBlack));    // the bar left of the display
  EXPECT_TRUE(shot.Near(740, 480, kBlack));   // and right of it
  EXPECT_TRUE(shot.Near(140, 10, kRed));      // the display's top-left corner
  EXPECT_TRUE(shot.Near(400, 480, kBlue));    // the box at the centre, 100 x 100 pixels at scale 0.5
  EXPECT_TRUE(shot.Near(400 + 45, 480 - 45, kBlue));
  EXPECT_TRUE(shot.Near(400 + 55, 480, kRed));
}

TEST_F(CanvasDrawTest, ATweenedTransformMovesWhereTheBoxIsDrawnAndHit) {
  Load(kBoxScene);
  Transform& box = runtime->Find("Canvas/Box")->transform();
  box.SetLocalPosition({300, 400, 0});
  box.SetLocalScale({0.5f, 0.5f, 1});
  const Screenshot shot = Shot("canvas_transform_offset");
  // Display (840, 1360) is window (420, 280); the box is 100 x 100 units, 50 x 50 pixels.
  EXPECT_TRUE(shot.Near(420, 280, kBlue));
  EXPECT_TRUE(shot.Near(420 + 20, 280 + 20, kBlue));
  EXPECT_TRUE(shot.Near(420 + 30, 280, kRed));
  EXPECT_TRUE(shot.Near(270, 480, kRed));  // nothing left where the layout alone puts it

  EventSystem& events = EventSystem::Of(*runtime);
  EXPECT_EQ(events.RaycastAll({840, 1360}).front()->name(), "Box");
  EXPECT_EQ(events.RaycastAll({540, 960}).front()->name(), "Background");
  EXPECT_EQ(events.RaycastAll({840 + 60, 1360}).front()->name(), "Background");
  EXPECT_TRUE(events.Click("Canvas/Box").handled());  // a path click aims where it is drawn
}

TEST_F(CanvasDrawTest, AHigherSortOrderDrawsOnTopAndTakesThePointer) {
  Load(R"({"objects": [
    {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
      {"name": "Red", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image", "color": [1, 0, 0, 1]}]}]},
    {"name": "Bottom", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
      {"name": "Blue", "components": [{"type": "RectTransform", "sizeDelta": [800, 800]}, {"type": "Image", "color": [0, 0, 1, 1]}]}]}
  ]})");
  const Screenshot shot = Shot("canvas_sort_order");
  EXPECT_TRUE(shot.Near(270, 480, kRed));
  EXPECT_TRUE(shot.Near(270 + 150, 480, kBlue));
  EXPECT_TRUE(shot.Near(20, 20, kBlack));
  EXPECT_EQ(EventSystem::Of(*runtime).RaycastAll({540, 960}).front()->name(), "Red");
}

// A 64 x 64 sprite: a red 16-pixel frame around green, sliced at the frame.
std::shared_ptr<Sprite> FramedSprite() {
  auto texture = std::make_shared<Texture>();
  texture->width = texture->height = 64;
  texture->pixels.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool frame = x < 16 || y < 16 || x >= 48 || y >= 48;
      std::uint8_t* p = texture->pixels.data() + (y * 64 + x) * 4;
      p[0] = frame ? 255 : 0;
      p[1] = frame ? 0 : 255;
      p[2] = 0;
      p[3] = 255;
    }
  }
  auto sprite = SpriteAssets::Whole(texture, "framed");
  sprite->border = {16, 16, 16, 16};
  return sprite;
}

TEST_F(CanvasDrawTest, SlicedImagesKeepTheirCornersAndFilledImagesShowTheirFraction) {
  Load(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Sliced", "components": [
         {"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [800, 400]},
         {"type": "Image", "imageType": "Sliced"}]},
      {"name": "Filled", "components": [
         {"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [800, 400]},
         {"type": "Image", "imageType": "Filled", "fillAmount": 0.5, "color": [1, 1, 1, 1]}]}]}
  ]})");
  const auto sprite = FramedSprite();
  runtime->Find("Canvas/Sliced")->GetComponent<Image>()->sprite = sprite;
  runtime->Find("Canvas/Filled")->GetComponent<Image>()->sprite = sprite;
  const Screenshot shot = Shot("canvas_sliced_filled");
  // Sliced: 800 x 400 units at (140..940, 1160..1560) = window (70..470, 180..380); the
  // frame stays 16 units (8 pixels) wide, where a stretched sprite's would be 100 pixels.
  EXPECT_TRUE(shot.Near(72, 280, kRed));
  EXPECT_TRUE(shot.Near(270, 182, kRed));
  EXPECT_TRUE(shot.Near(84, 280, kGreen));
  EXPECT_TRUE(shot.Near(270, 194, kGreen));
  EXPECT_TRUE(shot.Near(466, 376, kRed));
  // Filled: the left half (window 70..270, 580..780) drawn, the sprite cut with it:
  // its left frame (16 of 64 texels: 100 pixels) and green, and no right frame.
  EXPECT_TRUE(shot.Near(80, 680, kRed));
  EXPECT_TRUE(shot.Near(220, 680, kGreen));
  EXPECT_TRUE(shot.Near(265, 680, kGreen));
  EXPECT_TRUE(shot.Near(300, 680, kBlack));
}

TEST_F(CanvasDrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Load(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Group", "components": [{"type": "CanvasGroup", "alpha": 0.5}], "children": [
        {"name": "Inner", "components": [{"type": "CanvasGroup", "alpha": 0.5}], "children": [
          {"name": "White", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}]}]}]}]}
  ]})");
  const Screenshot shot = Shot("canvas_group_alpha");
  EXPECT_TRUE(shot.Near(270, 480, {0.25f, 0.25f, 0.25f, 1}, 0.02f));
}

TEST_F(CanvasDrawTest, AMaskClipsWhatIsDrawnAndWhatIsHitBelowIt) {
  Load(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Viewport", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Mask"}], "children": [
        {"name": "Content", "components": [
           {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [400, 400]},
           {"type": "Image", "color": [0, 1, 0, 1]}]}]}]}
  ]})");
  const Screenshot shot = Shot("canvas_mask");
  // Content spans display x 640..1040 but the viewport ends at 740 (window 370).
  EXPECT_TRUE(shot.Near(360, 480, kGreen));
  EXPECT_TRUE(shot.Near(380, 480, kBlack));
  EventSystem& events = EventSystem::Of(*runtime);
  EXPECT_FALSE(events.RaycastAll({700, 960}).empty());
  EXPECT_TRUE(events.RaycastAll({800, 960}).empty());
}

TEST_F(CanvasDrawTest, AWorldSpaceCanvasIsDrawnWithTheCameraUnderTheOverlays) {
  Load(R"({"objects": [
    {"name": "Sign", "components": [
       {"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "RectTransform", "sizeDelta": [4, 4]}], "children": [
      {"name": "Face", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "color": [1, 0, 0, 1]}]}]},
    {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "Corner", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image", "color": [0, 0, 1, 1]}]}]}
  ]})");
  runtime->Find("Sign")->transform().SetLocalPosition({2, 0, 0});
  // One world unit is 100 display units (50 window pixels).
  renderer->SetWorldCanvasCamera([] { return glm::ortho(-5.4f, 5.4f, -9.6f, 9.6f, -10.0f, 10.0f); });
  const Screenshot shot = Shot("canvas_world_space");
  // The sign spans world x 0..4, y -2..2: window x 270..470, y 380..580.
  EXPECT_TRUE(shot.Near(300, 420, kRed));
  EXPECT_TRUE(shot.Near(460, 570, kRed));
  EXPECT_TRUE(shot.Near(240, 420, kBlack));
  EXPECT_TRUE(shot.Near(270, 480, kBlue));  // the overlay on top of it
  EXPECT_EQ(EventSystem::Of(*runtime).RaycastAll({800, 1000}).size(), 0u);  // not hit by the pointer
}

TEST_F(CanvasDrawTest, PlainImagesBatchIntoOneDrawCall) {
  Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})");
  Transform& canvas = runtime->Find("Canvas")->transform();
  for (int i = 0; i < 100; ++i) {
    GameObject& cell = runtime->CreateGameObject("Cell", &canvas);
    auto& rect = cell.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.sizeDelta = {100, 100};
    rect.anchoredPosition = {static_cast<float>(i % 10) * 108, static_cast<float>(i / 10) * 192};
    cell.AddComponent<Image>().SetColor(i % 2 == 0 ? kWhite : kBlue);
  }
  const Screenshot shot = Shot("canvas_batch");
  EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
  EXPECT_EQ(renderer->lastFrame().quads, 100);
  EXPECT_TRUE(shot.Near(25, 935, kWhite));  // cell 0 at the bottom left
  EXPECT_TRUE(shot.Near(54 + 25, 935, kBlue));
}

}  // namespace
}  // namespace platform
