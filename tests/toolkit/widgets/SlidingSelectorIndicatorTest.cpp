/*
 * Checks that an indicator follows the clicked option by becoming its child at once and then
 * sliding to the same local offset it had under its first parent. The fixture builds the options
 * and the marker and runs one frame, so each test begins with the indicator already started.
 * Clicks go through the event system, and frames are stepped by hand to look at the slide midway
 * and at its end.
 */
#include "toolkit/widgets/SlidingSelectorIndicator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/ui/CanvasFixture.h"

namespace toolkit {
namespace {

using platform::GameObject;

// Three option buttons in a row; the indicator starts under the first, 10 below its origin.
class SlidingSelectorIndicatorTest : public platform::CanvasFixture {
 public:
  SlidingSelectorIndicatorTest() {
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Option" + std::to_string(i);
      options[i] = &Rectangle(name.c_str(), nullptr, {{0.25f * (i + 1), 0.5f}, {0.25f * (i + 1), 0.5f}, {0, 0}, {200, 100}});
      options[i]->transform().SetLocalPosition({250.0f * (i + 1), 0, 0});
      options[i]->AddComponent<platform::Button>();
    }
    GameObject& marker = runtime.CreateGameObject("Indicator", &options[0]->transform());
    marker.transform().SetLocalPosition({0, -10, 0});
    indicator = &marker.AddComponent<SlidingSelectorIndicator>();
    // The list is filled before the Step below, so the indicator's first frame already sees all
    // three buttons.
    for (GameObject* option : options) indicator->OptionButtonList.emplace_back(option->GetComponent<platform::Button>());
    runtime.Step(1.0f / 60);
  }
  GameObject* options[3] = {};
  SlidingSelectorIndicator* indicator = nullptr;
};

TEST_F(SlidingSelectorIndicatorTest, ItSlidesUnderTheOptionClicked) {
  EXPECT_EQ(indicator->LastSelected.get(), options[0]);
  EXPECT_EQ(indicator->LocalOffset, (platform::Vector3{0, -10, 0}));
  // The options stand at x 250, 500 and 750, so the move from the first to the third covers 500.
  events.Click("Option2");
  EXPECT_EQ(indicator->LastSelected.get(), options[2]);
  EXPECT_EQ(indicator->transform().parent(), &options[2]->transform());
  // It keeps where it was at first: 500 to the left of its new parent.
  EXPECT_FLOAT_EQ(indicator->transform().localPosition().x, -500.0f);
  // Ten frames only have to show movement to the right; after thirty in all the slide must have
  // landed exactly on the offset.
  Frames(10);
  EXPECT_GT(indicator->transform().localPosition().x, -500.0f);
  Frames(20);
  EXPECT_EQ(indicator->transform().localPosition(), (platform::Vector3{0, -10, 0}));
}

TEST_F(SlidingSelectorIndicatorTest, DestroyingItUnbindsTheOptions) {
  runtime.Destroy(indicator->gameObject());
  // The count is read after a step, which gives the destruction time to take effect.
  runtime.Step(1.0f / 60);
  EXPECT_EQ(options[1]->GetComponent<platform::Button>()->onClick.listenerCount(), 0u);
}

}  // namespace
}  // namespace toolkit
