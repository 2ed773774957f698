// The message box: which buttons show, what they run, and how it closes.
#include "toolkit/screens/GenericPopupScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/screens/ScreenComponents.h"
#include "toolkit/screens/UIScreenManager.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;

// The popup starts inactive while MenuScreen is active. The buttons are 180 wide and spaced 200
// apart, which leaves a gap of 20: OkButton spans -390 to -210 and YesButton -190 to -10. A click
// on the middle of one therefore cannot land on its neighbour.
constexpr const char* kScene = R"({"objects": [
  {"name": "CX_Manager", "components": [{"type": "CX_Manager"}]},
  {"name": "Canvas", "children": [
    {"name": "MenuScreen", "components": [{"type": "UIScreen"}]},
    {"name": "GenericPopupScreen", "active": false, "components": [{"type": "GenericPopupScreen"}], "children": [
      {"name": "Generic Text", "components": [{"type": "Label"}]},
      {"name": "Button Container", "children": [
        {"name": "OkButton", "components": [
          {"type": "RectTransform", "anchoredPosition": [-300, -400], "sizeDelta": [180, 80]},
          {"type": "Image"}, {"type": "Button"}]},
        {"name": "YesButton", "components": [
          {"type": "RectTransform", "anchoredPosition": [-100, -400], "sizeDelta": [180, 80]},
          {"type": "Image"}, {"type": "Button"}]},
        {"name": "NoButton", "components": [
          {"type": "RectTransform", "anchoredPosition": [100, -400], "sizeDelta": [180, 80]},
          {"type": "Image"}, {"type": "Button"}]},
        {"name": "CancelButton", "components": [
          {"type": "RectTransform", "anchoredPosition": [300, -400], "sizeDelta": [180, 80]},
          {"type": "Image"}, {"type": "Button"}]}]}]}]}
]})";

// ActiveButtons reports names in this order, so the expected lists in the tests must follow it
// too.
constexpr const char* kButtons[] = {"OkButton", "YesButton", "NoButton", "CancelButton"};

class GenericPopupScreenTest : public ::testing::Test {
 protected:
  // Both registrations must come before LoadScene, because the scene text names its components by
  // type string. The step then runs the start-up pass, which makes the inactive popup available to
  // Get. MenuScreen goes on the stack last, so that there is a screen under the box to return to.
  void SetUp() override {
    platform::UiComponents::Register(runtime.registry());
    ToolkitComponents::Register(runtime.registry());
    runtime.AddSceneSource("AllScreens", kScene);
    ASSERT_TRUE(runtime.LoadScene("AllScreens"));
    runtime.Step(0.016f);
    popup = UIScreenManager::Get<GenericPopupScreen>();
    ASSERT_NE(popup, nullptr);
    UIScreenManager::PushScreen("MenuScreen");
  }
  // The stack is static and outlives the fixture. Resetting it here, while the runtime is still
  // alive, keeps pointers to this test's screens out of the next one.
  void TearDown() override { UIScreenManager::ResetScreenStack(); }

  std::vector<std::string> ActiveButtons() const {
    std::vector<std::string> out;
    for (const char* name : kButtons) {
      // Find skips inactive objects, so a null result is read as a hidden button. The popup itself
      // must be active too, or the list comes back empty.
      if (runtime.Find(std::string("Canvas/GenericPopupScreen/Button Container/") + name) != nullptr) out.push_back(name);
    }
    return out;
  }
  platform::PointerResult Press(const char* button) {
    return platform::EventSystem::Of(runtime).Click(std::string("Canvas/GenericPopupScreen/Button Container/") +
                                                     button);
  }
  std::function<void()> Note(std::string what) {
    // The text is captured by value because the callback runs long after Note has returned. The
    // captured fixture pointer stays valid, as the popup lives inside the fixture's own runtime.
    return [this, what] { pressed.push_back(what); };
  }

  platform::Runtime runtime;
  platform::LogCapture log;
  GenericPopupScreen* popup = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(GenericPopupScreenTest, OnlyButtonsWithACallbackShow) {
  struct Case {
    const char* name;
    bool ok, yes, no, cancel;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"none: OK alone", false, false, false, false, {"OkButton"}},
      {"ok", true, false, false, false, {"OkButton"}},
      {"yes and no", false, true, true, false, {"YesButton", "NoButton"}},
      {"no and cancel", false, false, true, true, {"NoButton", "CancelButton"}},
      {"all four", true, true, true, true, {"OkButton", "YesButton", "NoButton", "CancelButton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A nullptr in the conditional becomes an empty std::function, which is how a case says that a
    // button has no callback. The box stays open between cases, so each pass also checks that
    // buttons left showing by the previous case are hidden again: "ok" shows OkButton, and "yes
    // and no" right after it must not.
    popup->SetUp(c.name, c.ok ? Note("ok") : nullptr, c.yes ? Note("yes") : nullptr, c.no ? Note("no") : nullptr,
                 c.cancel ? Note("cancel") : nullptr);
    EXPECT_EQ(UIScreenManager::CurrentScreen(), popup);
    EXPECT_EQ(ActiveButtons(), c.shown);
    EXPECT_EQ(runtime.Find("Canvas/GenericPopupScreen/Generic Text")->GetComponent<platform::Label>()->text(), c.name);
  }
  // Set up again while in front: replaced in place, pushed once.
  EXPECT_EQ(UIScreenManager::ScreenStack().size(), 2u);
}

TEST_F(GenericPopupScreenTest, WithoutCallbacksOkClosesTheBox) {
  popup->SetUp("Connection lost");
  runtime.Step(0.1f);
  EXPECT_TRUE(Press("OkButton").handled());
  EXPECT_EQ(UIScreenManager::CurrentScreen()->gameObject().name(), "MenuScreen");
  // OK was pressed 0.1 s into the opening fade, so the box is still active when the stack already
  // shows MenuScreen. The further 0.4 s outlasts the 0.3 s fade, after which the box is
  // deactivated and Find no longer sees it.
  runtime.Step(0.3f);
  runtime.Step(0.1f);
  EXPECT_EQ(runtime.Find("Canvas/GenericPopupScreen"), nullptr);
}

TEST_F(GenericPopupScreenTest, AButtonOnlyRunsItsCallbackAndClosingIsTheCallersBusiness) {
  // The yes callback merely notes the press, while the no callback pops the screen itself.
  // Comparing the current screen after each press shows that the popup adds no closing of its own
  // once a callback is given.
  popup->SetUp("Resign?", nullptr, Note("yes"), [this] {
    pressed.push_back("no");
    UIScreenManager::PopScreen();
  });
  runtime.Step(0.1f);
  EXPECT_TRUE(Press("YesButton").handled());
  EXPECT_THAT(pressed, ElementsAre("yes"));
  EXPECT_EQ(UIScreenManager::CurrentScreen(), popup);
  // OkButton got a null callback and is hidden because others were given, so the click is reported
  // as Inactive instead of running the default close.
  EXPECT_EQ(Press("OkButton").outcome, platform::PointerOutcome::Inactive);
  EXPECT_TRUE(Press("NoButton").handled());
  EXPECT_THAT(pressed, ElementsAre("yes", "no"));
  EXPECT_NE(UIScreenManager::CurrentScreen(), popup);
}

TEST_F(GenericPopupScreenTest, OnceHiddenItsButtonsDoNothingUntilTheNextSetUp) {
  popup->SetUp("Sure?", Note("ok"), Note("yes"), Note("no"), Note("cancel"));
  UIScreenManager::PopScreen();
  // Still active while it fades out, but its callbacks are gone.
  for (const char* button : kButtons) Press(button);
  EXPECT_TRUE(pressed.empty());
  // This SetUp passes one callback where the first passed four. The single "ok" in the journal
  // comes from the new callback, and nothing from the earlier set is revived.
  popup->SetUp("Again?", Note("ok"));
  Press("OkButton");
  EXPECT_THAT(pressed, ElementsAre("ok"));
}

}  // namespace
}  // namespace toolkit
