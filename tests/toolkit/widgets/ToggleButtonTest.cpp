/*
 * Drives a toggle button by simulated clicks and reads the label after each one to see which state
 * it shows. A helper builds the button with its label child and runs one frame, so the start hook
 * has picked the initial index before the first click. The cases cover wrapping, an unknown
 * current state, a single state and no states.
 */
#include "toolkit/widgets/ToggleButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;

class ToggleButtonTest : public ::testing::Test {
 public:
  // The states are set before the step because the start hook reads them. Text and Button stay
  // unset on purpose, so the toggle has to find both itself. It adds components to the one shared
  // object, so call it once per test.
  ToggleButton& Make(std::vector<std::string> states, std::string current) {
    object.AddComponent<platform::RectTransform>();
    object.AddComponent<platform::Image>();
    object.AddComponent<platform::Button>();
    label = &runtime.CreateGameObject("Label", &object.transform()).AddComponent<platform::Label>();
    auto& toggle = object.AddComponent<ToggleButton>();
    toggle.States = std::move(states);
    toggle.CurrentState = std::move(current);
    runtime.Step(1.0f / 60);
    return toggle;
  }
  std::vector<std::string> ClickTimes(int n) {
    std::vector<std::string> shown;
    for (int i = 0; i < n; ++i) {
      platform::EventSystem::Of(runtime).Click("Btn");
      shown.push_back(label->text());
    }
    return shown;
  }
  platform::Runtime runtime;
  platform::GameObject& object = runtime.CreateGameObject("Btn");
  platform::Label* label = nullptr;
};

TEST_F(ToggleButtonTest, ClicksStepThroughTheStatesAndWrap) {
  ToggleButton& toggle = Make({"A", "B", "C"}, "B");
  EXPECT_EQ(toggle.SelectedID, 1);
  EXPECT_EQ(label->text(), "");  // start does not write the label
  // Starting at index 1, the clicks lead to 2, then wrap to 0, then 1.
  EXPECT_THAT(ClickTimes(3), ElementsAre("C", "A", "B"));
  EXPECT_EQ(toggle.CurrentState, "B");
}

TEST_F(ToggleButtonTest, AStateNotAmongThemStartsFromTheFirst) {
  ToggleButton& toggle = Make({"WHITE", "BLACK"}, "GREY");
  EXPECT_EQ(toggle.SelectedID, 0);
  // "GREY" is not in the list, so the index starts at 0 and the first click already moves on to 1.
  EXPECT_THAT(ClickTimes(2), ElementsAre("BLACK", "WHITE"));
}

TEST_F(ToggleButtonTest, TheLabelIsFoundWhenUnset) {
  ToggleButton& toggle = Make({"EASY"}, "EASY");
  EXPECT_EQ(toggle.Text.get(), label);
  EXPECT_EQ(toggle.Button.get(), object.GetComponent<platform::Button>());
  EXPECT_THAT(ClickTimes(2), ElementsAre("EASY", "EASY"));
}

TEST_F(ToggleButtonTest, AButtonWithoutStatesShowsNothing) {
  ToggleButton& toggle = Make({}, "X");
  // The text is set first so that the check can tell a label that was cleared from one never
  // written.
  label->SetText("before");
  EXPECT_THAT(ClickTimes(1), ElementsAre(""));
  EXPECT_EQ(toggle.CurrentState, "");
  EXPECT_EQ(toggle.SelectedID, 0);
}

}  // namespace
}  // namespace toolkit
