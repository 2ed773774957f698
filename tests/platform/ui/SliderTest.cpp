/*
 * Runs a horizontal slider through simulated pointer events and direct setter calls, then checks
 * its value, the anchors of its fill, the place of its knob and the change events it sent. The
 * fixture builds the objects, links fill and knob to the slider and appends each notified value to
 * one list, so a test can compare the whole sequence and catch an extra or missing event. Pointer
 * positions are given as fractions of the slider's width, which makes the expected value on the
 * default range the fraction itself.
 */
#include "platform/ui/Slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/EventTrigger.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/CanvasFixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

// A 400-wide slider at x 300..700: a fill area with its fill, and a knob area with a 40-wide knob.
class SliderTest : public CanvasFixture {
 public:
  // The listener is attached before the first step, so an event sent during start-up would also
  // land in values. The exact lists expected below therefore also prove that starting up is
  // silent.
  SliderTest() {
    GameObject& object = Rectangle("Slider", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    GameObject& fillArea = Rectangle("Fill Area", &object, Fill(), false);
    GameObject& fill = Rectangle("Fill", &fillArea, Fill());
    GameObject& knobArea = Rectangle("Handle Slide Area", &object, Fill(), false);
    knob = &Rectangle("Handle", &knobArea, {{0, 0}, {0, 1}, {0, 0}, {40, 0}});
    slider = &object.AddComponent<Slider>();
    slider->fillRect = fill.GetComponent<RectTransform>();
    slider->handleRect = knob->GetComponent<RectTransform>();
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    runtime.Step(0.016f);
  }
  // Maps 0 to x 300, 0.25 to x 400 and 1 to x 700. Fractions outside 0..1 give points beyond the
  // ends, which the drag tests use.
  Vector2 At(float fraction) const { return {300 + 400 * fraction, 1000}; }
  Slider* slider = nullptr;
  GameObject* knob = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, APressSetsTheValueThereAndMovesFillAndKnob) {
  events.PointerDown(At(0.25f));
  events.PointerUp(At(0.25f));
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(Centre(*knob).x, 400.0f);
  // Press and release at one point give a single event: the release must not report the value
  // again.
  EXPECT_THAT(values, ElementsAre(0.25f));
}

TEST_F(SliderTest, DraggingFollowsThePointerAndStopsAtTheEnds) {
  // At(1.5f) is x 900, 200 past the right end, and At(-0.5f) below is x 100. A drag that began on
  // the slider keeps control out there, and the value is clamped.
  Drag(At(0.25f), At(1.5f), 5);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  Drag(At(0.5f), At(-0.5f), 2);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(SliderTest, TakingTheKnobOffCentreDoesNotMakeItJump) {
  slider->SetValue(0.5f);
  // 15 right of the centre is still on the knob, which reaches 20 to each side.
  const Vector2 grab = Centre(*knob) + Vector2{15, 0};
  events.PointerDown(grab);
  // Placing the knob's centre under the pointer would give 215 / 400 = 0.5375. The unchanged 0.5
  // shows that the grab offset is kept.
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  events.PointerMove(grab + Vector2{40, 0});
  events.PointerUp(grab + Vector2{40, 0});
  // The pointer moved 40 of 400, which adds 0.1 to the 0.5 held at the press.
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
}

TEST_F(SliderTest, WholeNumbersStepThroughTheRange) {
  slider->SetMinValue(0);
  slider->SetMaxValue(4);
  slider->SetWholeNumbers(true);
  // Drops whatever the range setters may have reported, so that only the presses below are
  // counted.
  values.clear();
  struct Case {
    float fraction;
    float value;
  };
  // Four units over the width put the rounding borders at 0.125, 0.375 and so on: 0.37 * 4 = 1.48
  // gives 1, 0.38 * 4 = 1.52 gives 2. The cases share one slider, so their order matters to the
  // event list.
  for (const Case c : {Case{0.0f, 0}, Case{0.1f, 0}, Case{0.13f, 1}, Case{0.37f, 1}, Case{0.38f, 2}, Case{0.9f, 4},
                       Case{1.2f, 4}}) {
    SCOPED_TRACE(c.fraction);
    events.PointerDown(At(c.fraction));
    events.PointerUp(At(c.fraction));
    EXPECT_FLOAT_EQ(slider->value(), c.value);
  }
  // Seven presses give three events, because a press that leaves the rounded value as it was is
  // silent.
  EXPECT_THAT(values, ElementsAre(1.0f, 2.0f, 4.0f));
}

TEST_F(SliderTest, CodeValuesAreClampedToTheRange) {
  slider->SetMinValue(-10);
  slider->SetMaxValue(10);
  slider->SetValue(25);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  // Lowering the maximum below the current 10 pulls the value down to 5 and reports it.
  slider->SetMaxValue(5);
  EXPECT_FLOAT_EQ(slider->value(), 5.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
  // Clamped like SetValue but silent, so -10 is absent from the list below.
  slider->SetValueWithoutNotify(-20);
  EXPECT_FLOAT_EQ(slider->value(), -10.0f);
  EXPECT_THAT(values, ElementsAre(10.0f, 5.0f));
}

TEST_F(SliderTest, AReversedSliderGrowsFromTheRight) {
  slider->direction = SlideDirection::RightToLeft;
  events.PointerDown(At(0.25f));
  events.PointerUp(At(0.25f));
  // Measured from the right end, a press at a quarter of the width is 1 - 0.25 = 0.75, and the
  // fill spans 0.25 to 1.
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
  slider->interactable = false;
  Drag(At(0.2f), At(0.8f));
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_TRUE(values.empty());
}

TEST_F(SliderTest, AReleaseTriggerReadsTheValueTheDragLeft) {
  std::vector<float> released;
  // The trigger sits on the slider's own object, so d.handler leads back to the Slider, and the
  // value read is the one at the moment of release.
  slider->gameObject().AddComponent<EventTrigger>().AddListener(PointerEventType::PointerUp, [&](const PointerEventData& d) {
    released.push_back(d.handler->GetComponent<Slider>()->value());
  });
  events.PointerDown(At(0.1f));
  events.PointerMove(At(0.3f));
  events.PointerMove(At(0.6f));
  EXPECT_TRUE(released.empty());
  events.PointerUp(At(0.6f));
  EXPECT_THAT(released, ElementsAre(FloatNear(0.6f, 1e-5f)));
}

TEST_F(SliderTest, DraggingASliderInsideAScrollViewMovesTheSliderOnly) {
  GameObject& view = Rectangle("View", nullptr, Fill(), false);
  GameObject& content = Rectangle("Content", &view, Fill(), false);
  // View and content both fill their parent, so the slider keeps its place on the canvas and At()
  // stays correct.
  slider->transform().SetParent(&content.transform(), false);
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = content.GetComponent<RectTransform>();
  // Content as large as its view could not move under clamping. Without limits, a zero offset
  // proves that the scroll view never took the drag.
  scroll.movementType = MovementType::Unrestricted;
  Drag(At(0.2f), At(0.7f) + Vector2{0, 300});
  EXPECT_FLOAT_EQ(slider->value(), 0.7f);
  EXPECT_EQ(content.GetComponent<RectTransform>()->anchoredPosition, (Vector2{0, 0}));
}

}  // namespace
}  // namespace platform
