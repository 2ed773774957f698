/*
 * Checks a single toggle and a group of three through clicks and direct setters. AddToggle builds
 * each toggle with a checkmark image and a listener that writes every reported change into one
 * shared list, as the name followed by + or -, so tests see both which toggles reported and in
 * what order. The group fixture builds on this and joins its toggles without taking a step, which
 * lets a test arrange their states before the group starts.
 */
#include "platform/ui/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/CanvasFixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

class ToggleTest : public CanvasFixture {
 public:
  // Places a 100 x 100 toggle at the fraction x of the canvas width. The starting state is set
  // silently and before the listener is attached, so changes begins empty.
  Toggle& AddToggle(const char* name, float x, bool on = false) {
    GameObject& object = Rectangle(name, nullptr, {{x, 0.5f}, {x, 0.5f}, {0, 0}, {100, 100}});
    GameObject& mark = Rectangle("Checkmark", &object, Fill(), true);
    auto& toggle = object.AddComponent<Toggle>();
    toggle.graphic = mark.GetComponent<Image>();
    toggle.SetIsOnWithoutNotify(on);
    // The lambda keeps the bare name pointer, so the string must outlive the toggle; the literals
    // passed here do.
    toggle.onValueChanged.AddListener([this, name](bool value) { changes.push_back(std::string(name) + (value ? "+" : "-")); });
    return toggle;
  }
  static bool MarkShown(const Toggle& t) { return t.graphic->enabled(); }
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, AClickFlipsItAndShowsTheMark) {
  Toggle& toggle = AddToggle("A", 0.5f);
  EXPECT_FALSE(MarkShown(toggle));
  events.Click("A");
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(MarkShown(toggle));
  events.Click("A");
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(MarkShown(toggle));
  EXPECT_THAT(changes, ElementsAre("A+", "A-"));
}

TEST_F(ToggleTest, SettingTheSameStateOrWithoutNotifyIsSilent) {
  Toggle& toggle = AddToggle("A", 0.5f, true);
  // The toggle is on already, so this is no change and sends nothing.
  toggle.SetIsOn(true);
  // Silent, yet the checkmark must follow the new state.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(MarkShown(toggle));
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresClicks) {
  Toggle& toggle = AddToggle("A", 0.5f);
  toggle.interactable = false;
  events.Click("A");
  EXPECT_FALSE(toggle.isOn());
  EXPECT_TRUE(changes.empty());
}

class ToggleGroupTest : public ToggleTest {
 public:
  ToggleGroupTest() {
    group = &runtime.CreateGameObject("Group").AddComponent<ToggleGroup>();
    // A braced list is evaluated from left to right, so A, B and C are created and joined in that
    // order, which makes A the first one in the tests below.
    for (Toggle* t : {&AddToggle("A", 0.2f), &AddToggle("B", 0.5f), &AddToggle("C", 0.8f)}) {
      t->SetGroup(group);
      toggles.push_back(t);
    }
  }
  std::vector<bool> States() const {
    std::vector<bool> out;
    for (const Toggle* t : toggles) out.push_back(t->isOn());
    return out;
  }
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
};

TEST_F(ToggleGroupTest, StartTurnsTheFirstOnWhenNoneIs) {
  runtime.Step(0.016f);
  EXPECT_THAT(States(), ElementsAre(true, false, false));
  // The automatic choice is reported like a click would be.
  EXPECT_THAT(changes, ElementsAre("A+"));
}

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
  runtime.Step(0.016f);
  changes.clear();
  events.Click("C");
  EXPECT_THAT(States(), ElementsAre(false, false, true));
  EXPECT_FALSE(MarkShown(*toggles[0]));
  // The toggle that loses its state reports before the new one does.
  EXPECT_THAT(changes, ElementsAre("A-", "C+"));
}

TEST_F(ToggleGroupTest, TheLastOneOnStaysOnUnlessTheGroupAllowsNone) {
  runtime.Step(0.016f);
  changes.clear();
  // A is the only one on, so the click must neither change it nor send an event.
  events.Click("A");
  EXPECT_THAT(States(), ElementsAre(true, false, false));
  EXPECT_TRUE(changes.empty());
  group->allowSwitchOff = true;
  events.Click("A");
  EXPECT_THAT(States(), ElementsAre(false, false, false));
  EXPECT_THAT(changes, ElementsAre("A-"));
}

TEST_F(ToggleGroupTest, ManyOnAtStartKeepOnlyTheFirst) {
  // Outside the group, B and C can both be on; as members, one would turn the other off. Rejoining
  // them afterwards gives the group two to sort out at its start, and it keeps B, the earlier one.
  for (Toggle* t : toggles) t->SetGroup(nullptr);
  toggles[1]->SetIsOnWithoutNotify(true);
  toggles[2]->SetIsOnWithoutNotify(true);
  for (Toggle* t : toggles) t->SetGroup(group);
  runtime.Step(0.016f);
  EXPECT_THAT(States(), ElementsAre(false, true, false));
}

TEST_F(ToggleGroupTest, AnInactiveToggleLeavesTheGroup) {
  runtime.Step(0.016f);
  toggles[0]->gameObject().SetActive(false);
  EXPECT_TRUE(toggles[0]->isOn());
  events.Click("B");
  EXPECT_TRUE(toggles[0]->isOn());  // not a member while inactive
  EXPECT_THAT(group->ActiveToggles(), ElementsAre(toggles[1]));
  group->SetAllTogglesOff();
  // Turning all off works although allowSwitchOff was not set here, and passes over A, which is
  // still inactive.
  EXPECT_THAT(States(), ElementsAre(true, false, false));
}

}  // namespace
}  // namespace platform
