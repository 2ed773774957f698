/*
 * Moves a tall content inside a smaller view by dragging, flinging, the wheel, a scrollbar and
 * direct calls, and checks where it comes to rest. The fixture hides 1200 units of content, so its
 * vertical offset runs from 0 at the top to 1200 at the bottom, while the normalised position runs
 * from 1 to 0. Movement after a release happens in runtime steps, so tests either step frames
 * themselves or call Settle.
 */
#include "platform/ui/ScrollRect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "tests/platform/ui/CanvasFixture.h"

namespace platform {
namespace {

using ::testing::FloatNear;

// An 600x800 view at the canvas centre (x 200..800, y 600..1400) onto a content
// 2000 high pinned at the top, with a button near the top and a vertical bar.
class ScrollRectTest : public CanvasFixture {
 public:
  ScrollRectTest() {
    GameObject& view = Rectangle("Scroll View", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 800}});
    GameObject& viewport = Rectangle("Viewport", &view, Fill());
    // Anchors and pivot are at the top, so a positive anchoredPosition.y moves the content up and
    // shows what lies further down.
    GameObject& contentObject = Rectangle("Content", &viewport, {{0, 1}, {1, 1}, {0, 0}, {0, 2000}, {0.5f, 1}});
    item = &Rectangle("Item", &contentObject, {{0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 100}});
    item->AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    GameObject& barObject = Rectangle("Scrollbar", &view, {{1, 0}, {1, 1}, {0, 0}, {20, 0}, {1, 0.5f}});
    GameObject& slide = Rectangle("Sliding Area", &barObject, Fill(), false);
    GameObject& handle = Rectangle("Handle", &slide, Fill());
    bar = &barObject.AddComponent<Scrollbar>();
    bar->handleRect = handle.GetComponent<RectTransform>();
    // With this direction a value of 1 puts the handle at the top, matching the normalised
    // position of the view.
    bar->direction = SlideDirection::BottomToTop;
    scroll = &view.AddComponent<ScrollRect>();
    content = contentObject.GetComponent<RectTransform>();
    scroll->content = content;
    scroll->viewport = viewport.GetComponent<RectTransform>();
    scroll->horizontal = false;
    scroll->SetVerticalScrollbar(bar);
    runtime.Step(1.0f / 60);
  }
  float Y() const { return content->anchoredPosition.y; }
  // Frames until the content stops moving (at most `limit`).
  int Settle(int limit = 600) {
    // A frame counts as still only if both the position and the velocity show no motion. Content
    // that never stops returns limit, so a test that expects fewer frames fails.
    for (int i = 0; i < limit; ++i) {
      const float before = Y();
      runtime.Step(1.0f / 60);
      if (Y() == before && scroll->velocity() == Vector2{}) return i;
    }
    return limit;
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Scrollbar* bar = nullptr;
  GameObject* item = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, ASlowDragMovesTheContentWithThePointerAndStaysThere) {
  // Without inertia the content stays where the pointer left it, so the distance can be checked
  // exactly.
  scroll->inertia = false;
  Drag({500, 800}, {500, 1100}, 10);
  EXPECT_FLOAT_EQ(Y(), 300.0f);
  Settle();
  EXPECT_FLOAT_EQ(Y(), 300.0f);
  EXPECT_THAT(scroll->verticalNormalizedPosition(), FloatNear(1.0f - 300.0f / 1200.0f, 1e-5f));
}

TEST_F(ScrollRectTest, DraggingOnAnItemScrollsAndDoesNotClickIt) {
  scroll->inertia = false;
  const Vector2 at = Centre(*item);
  Drag(at, at + Vector2{0, 200});
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(Y(), 200.0f);
  // The centre is worked out again because the item moved 200 with the content. This press shows
  // that the button still clicks after a drag that began on it.
  events.PointerDown(Centre(*item));
  events.PointerUp(Centre(*item));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, PullingPastTheTopResistsAndSpringsBack) {
  Drag({500, 1000}, {500, 700}, 6);  // 300 down, past the top edge
  EXPECT_LT(Y(), 0.0f);
  // Pulled 300 down, the content must give way by less than 210.
  EXPECT_GT(Y(), -300.0f * 0.7f);  // the rubber band gives less than the pointer moved
  EXPECT_LT(Settle(), 120);        // back within two seconds
  EXPECT_THAT(Y(), FloatNear(0.0f, 0.5f));
}

TEST_F(ScrollRectTest, AFlingGlidesOnSlowsDownAndStopsInsideTheContent) {
  Drag({500, 700}, {500, 1100}, 4);  // 400 in four frames: 6000 per second
  // Taken before any further frame, so the two steps below measure the glide alone.
  const float released = Y();
  EXPECT_GT(scroll->velocity().y, 1000.0f);
  runtime.Step(1.0f / 60);
  const float firstStep = Y() - released;
  runtime.Step(1.0f / 60);
  const float secondStep = Y() - released - firstStep;
  EXPECT_GT(firstStep, 0.0f);
  EXPECT_LT(secondStep, firstStep);
  Settle();
  EXPECT_THAT(Y(), FloatNear(1200.0f, 0.5f));  // ran into the bottom end and sprang back to it
  EXPECT_EQ(scroll->velocity(), Vector2{});
}

// One step moves 60 units. Two steps back from 60 would reach -60 and stop at 0, and thirty steps
// would make 1800 but stop at 1200. Three sideways steps go 180 back towards the top, to 1020.
TEST_F(ScrollRectTest, AWheelStepMovesBySensitivityAndAClampedViewStopsAtTheEnd) {
  scroll->movementType = MovementType::Clamped;
  events.Scroll({500, 1000}, {0, -1});
  EXPECT_FLOAT_EQ(Y(), 60.0f);
  events.Scroll({500, 1000}, {0, 2});
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  for (int i = 0; i < 30; ++i) events.Scroll({500, 1000}, {0, -1});
  EXPECT_FLOAT_EQ(Y(), 1200.0f);
  events.Scroll({500, 1000}, {3, 0});  // a sideways wheel scrolls a vertical view
  EXPECT_FLOAT_EQ(Y(), 1020.0f);
}

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTopOneToBottomZero) {
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(Y(), 1200.0f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(Y(), 600.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
  content->sizeDelta.y = 500;  // shorter than the view: nothing hidden, 0 at rest, 1 once pulled down
  content->anchoredPosition.y = 0;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  content->anchoredPosition.y = -50;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

// The size is 800 / 2000 = 0.4. The bar is read a frame after the view is moved, whereas setting
// the bar moves the content at once, to 1200 * (1 - 0.75) = 300.
TEST_F(ScrollRectTest, TheBarShowsTheShareInViewAndDrivesThePosition) {
  EXPECT_FLOAT_EQ(bar->size(), 0.4f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  runtime.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  bar->SetValue(0.75f);
  EXPECT_FLOAT_EQ(Y(), 300.0f);
  // Dragging the handle a tenth of the track down moves a tenth / (1 - size) of the range.
  const Vector2 handle = Centre(bar->handleRect->gameObject());
  // The track is 800 high, so 80 is a tenth of it. The value falls by 0.1 / 0.6 to about 0.583,
  // which puts the content near 500.
  Drag(handle, handle - Vector2{0, 80}, 2);
  EXPECT_THAT(bar->value(), FloatNear(0.75f - 0.1f / 0.6f, 1e-4f));
  EXPECT_THAT(Y(), FloatNear(1200.0f * (1.0f - bar->value()), 0.5f));
}

// The view is 800 high, so 500 fits and 900 does not. The second half matters too: a bar that was
// made inactive has to come back.
TEST_F(ScrollRectTest, AnAutoHiddenBarShowsOnlyWhenTheContentOverflows) {
  scroll->verticalScrollbarVisibility = ScrollbarVisibility::AutoHide;
  content->sizeDelta.y = 500;
  runtime.Step(1.0f / 60);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  content->sizeDelta.y = 900;
  runtime.Step(1.0f / 60);
  EXPECT_TRUE(bar->gameObject().activeSelf());
}

TEST_F(ScrollRectTest, AViewThatScrollsOneWayIgnoresTheOther) {
  scroll->inertia = false;
  // The drag goes 200 left and 100 up, and the content follows the upward part alone.
  Drag({500, 800}, {300, 900}, 4);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(Y(), 100.0f);
}

// A frame without movement reports nothing, and one change of position followed by one frame is
// heard exactly once.
TEST_F(ScrollRectTest, ValueChangedHearsEachFrameThePositionMoved) {
  std::vector<Vector2> heard;
  scroll->onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p); });
  runtime.Step(1.0f / 60);
  EXPECT_TRUE(heard.empty());
  scroll->SetVerticalNormalizedPosition(0.5f);
  runtime.Step(1.0f / 60);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FLOAT_EQ(heard[0].y, 0.5f);
}

}  // namespace
}  // namespace platform
