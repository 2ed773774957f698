// The selection widgets as scene descriptions name them.
#include "toolkit/widgets/SelectionComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/widgets/AnimatedGridLayout.h"
#include "toolkit/widgets/ChoiceListing.h"
#include "toolkit/widgets/SlidingSelectorIndicator.h"
#include "toolkit/widgets/ToggleButton.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;

// The button's CurrentState, "BLACK", is second in its States, so a start that ignored the field
// would leave index 0 and show up in the test. References between objects are written as full
// paths from the root, as in "Lobby/Choose Color Btn/Label". The indicator's list likewise names
// the object that carries the Button.
constexpr const char* kScene = R"({"objects": [
  {"name": "Lobby", "components": [{"type": "RectTransform"}], "children": [
    {"name": "Choose Color Btn", "components": [
       {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
       {"type": "ToggleButton", "States": ["WHITE", "BLACK"], "CurrentState": "BLACK",
        "Text": "Lobby/Choose Color Btn/Label"}],
     "children": [{"name": "Label", "components": [{"type": "Label", "text": "BLACK"}]}]},
    {"name": "Tab Btns", "components": [
       {"type": "ChoiceListing", "ChildToTurnOn": "On", "ScaleUpWhenSelected": 1.1, "DefaultSelection": 0,
        "CenterOnSelected": true}]},
    {"name": "Indicator", "components": [
       {"type": "SlidingSelectorIndicator", "AnimationDuration": 0.4, "Easing": "InBack",
        "OptionButtonList": ["Lobby/Choose Color Btn"]}]},
    {"name": "Grid", "components": [
       {"type": "RectTransform"},
       {"type": "AnimatedGridLayout", "VerticalGrow": false, "Columns": 3, "AnimCollapse": "Linear"}]}]}
]})";

TEST(SelectionComponentsTest, TheWidgetsTakeTheirFieldsFromTheScene) {
  platform::Runtime runtime;
  platform::UiComponents::Register(runtime.registry());
  SelectionComponents::Register(runtime.registry());
  runtime.AddSceneSource("Lobby", kScene);
  ASSERT_TRUE(runtime.LoadScene("Lobby"));
  // Both steps must come before the lookups below: the first brings the scene in, the second runs
  // the start hooks that work out fields such as SelectedID.
  runtime.Step(1.0f / 60);  // switched to at the end of this frame
  runtime.Step(1.0f / 60);  // started
  const auto* toggle = runtime.Find("Lobby/Choose Color Btn")->GetComponent<ToggleButton>();
  EXPECT_THAT(toggle->States, ElementsAre("WHITE", "BLACK"));
  // SelectedID is not in the scene text. It is worked out at start from CurrentState: "BLACK" is
  // at index 1 of the two states.
  EXPECT_EQ(toggle->SelectedID, 1);
  const auto* listing = runtime.Find("Lobby/Tab Btns")->GetComponent<ChoiceListing>();
  EXPECT_EQ(listing->ChildToTurnOn, "On");
  EXPECT_FLOAT_EQ(listing->ScaleUpWhenSelected, 1.1f);
  EXPECT_TRUE(listing->CenterOnSelected);
  const auto* indicator = runtime.Find("Lobby/Indicator")->GetComponent<SlidingSelectorIndicator>();
  EXPECT_EQ(indicator->Easing, platform::Ease::InBack);
  // The entry is written as a path string; this checks that it became one list element.
  ASSERT_EQ(indicator->OptionButtonList.size(), 1u);
  const auto* grid = runtime.Find("Lobby/Grid")->GetComponent<AnimatedGridLayout>();
  EXPECT_FALSE(grid->VerticalGrow);
  EXPECT_EQ(grid->Columns, 3);
  EXPECT_EQ(grid->AnimCollapse, platform::Ease::Linear);

  // An ease name that is not known has to fail the load instead of falling back to a default.
  runtime.AddSceneSource("Bad", R"({"objects": [{"name": "A", "components": [
      {"type": "SlidingSelectorIndicator", "Easing": "Wobbly"}]}]})");
  const platform::Status status = runtime.LoadScene("Bad");
  EXPECT_FALSE(status.ok());
  // "OutBack" appears nowhere in the bad scene, so finding it in the message shows that the error
  // lists names that would be accepted.
  EXPECT_NE(status.message().find("OutBack"), std::string::npos) << status.message();
}

}  // namespace
}  // namespace toolkit
