/*
 * Gives the screen tests five hidden screens on a private runtime and records the order in which
 * their hooks run. Each hook appends "name:hook" to one shared journal, which tests clear before
 * the step they want to observe and then compare as a whole. The screen manager's registry and
 * stack are static, so SetUp rebuilds them after the screens exist and TearDown empties the stack
 * again. Time moves only when a test calls Run or steps the runtime.
 */
#pragma once
// Screens that write their hooks into a journal, on a runtime with the registry
// collected: the fixture of the screen tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace toolkit::testing {

// A local static in an inline function is one object across all translation units, so every screen
// writes to the same list. It also survives from test to test, hence the clear in SetUp.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class RecordingScreen : public UIScreen {
 public:
  using UIScreen::StopAnimatedTransition;
  // -1 lies outside the 0 to 1 range of an alpha, so a screen without a group cannot pass for a
  // fully transparent one.
  float alpha() const { return alphaGroup ? alphaGroup->alpha() : -1.0f; }
  // Tweens now driving this screen's group (two would fight).
  bool groupTweening() const {
    return alphaGroup && platform::TweenManager::Of(runtime()).IsTweening(*alphaGroup);
  }

 protected:
  void OnShow() override { Note("show"); }
  void OnHide() override { Note("hide"); }
  void OnGetFocus() override { Note("focus"); }
  void OnLoseFocus() override { Note("lose"); }

 private:
  void Note(const char* hook) { Journal().push_back(gameObject().name() + ":" + hook); }
};

// A type of its own, so that a lookup by type has exactly one match among the fixture's screens.
class MainScreen : public RecordingScreen {};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    a = &Make("A");
    b = &Make("B");
    c = &Make("C");
    d = &Make("D");
    main = &runtime.CreateGameObject("MainScreen").AddComponent<MainScreen>();
    main->gameObject().SetActive(false);
    UIScreenManager::ResetScreenStack();
    // Collecting registers the screens that exist at this moment. A test that creates another
    // screen later has to collect again before using it through the registry.
    UIScreenManager::CollectAllScreens();
  }
  void TearDown() override { UIScreenManager::ResetScreenStack(); }

  RecordingScreen& Make(const std::string& name) {
    platform::GameObject& object = runtime.CreateGameObject(name);
    // Deactivated before the component is added, so the screen starts out hidden and becomes
    // active when it is shown.
    object.SetActive(false);
    return object.AddComponent<RecordingScreen>();
  }
  // Steps whole frames of `seconds` each.
  void Run(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(seconds);
  }
  static bool Active(const UIScreen* screen) { return screen->gameObject().activeSelf(); }
  static std::vector<UIScreen*> Stack() { return UIScreenManager::ScreenStack(); }

  platform::Runtime runtime;
  platform::LogCapture log;
  RecordingScreen* a = nullptr;
  RecordingScreen* b = nullptr;
  RecordingScreen* c = nullptr;
  RecordingScreen* d = nullptr;
  MainScreen* main = nullptr;
};

}  // namespace toolkit::testing
