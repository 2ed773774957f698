/*
 * Drives the debug console through a Runtime, without a window fixture: lines go into Log,
 * DebugConsole::Open puts the console into the scene, and the tests read it back through
 * ShownLines or by finding its objects. The console is reached through the static
 * DebugConsole::Current, so the fixture closes it after each test to keep it from carrying over
 * into the next. Opening writes a log line of its own, which the expected last lines and counts
 * include.
 */
#include "platform/services/DebugConsole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiComponents.h"

namespace platform {
namespace {

class DebugConsoleTest : public ::testing::Test {
 protected:
  DebugConsoleTest() { UiComponents::Register(runtime_.registry()); }
  // This body runs before the members are destroyed, so the console closes and the runtime takes
  // one more step while runtime_ still exists.
  ~DebugConsoleTest() override {
    if (DebugConsole* console = DebugConsole::Current()) console->Close();
    runtime_.Step(0.0f);
  }
  // Compares whole lines, level prefix included, and needs an open console because it uses
  // Current() directly.
  bool Shows(const std::string& line) const {
    const auto shown = DebugConsole::Current()->ShownLines();
    return std::find(shown.begin(), shown.end(), line) != shown.end();
  }

  // Declared before runtime_, so it is destroyed after it and outlasts the runtime's teardown.
  LogCapture capture_;
  Runtime runtime_;
};

TEST_F(DebugConsoleTest, ShowsTheRecentLinesWithTheirLevelsAndFollowsTheLog) {
  Log::Warning("console test: a warning before it opened");
  Log::Error("console test: an error before it opened");
  DebugConsole* console = DebugConsole::Open();
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(Shows("[warning] console test: a warning before it opened"));
  EXPECT_TRUE(Shows("[error] console test: an error before it opened"));
  EXPECT_EQ(console->ShownLines().back(), "[info] debug console opened");

  Log::Debug("console test: written while open");
  runtime_.Step(1.0f / 60);
  EXPECT_EQ(console->ShownLines().back(), "[debug] console test: written while open");
  const Label* newest = nullptr;
  for (const Label* label : runtime_.FindObjectsOfType<Label>()) {
    if (label->text() == "[error] console test: an error before it opened") newest = label;
  }
  ASSERT_NE(newest, nullptr);
  EXPECT_GT(newest->color().r, 0.9f);
  EXPECT_LT(newest->color().g, 0.5f) << "errors stand out in red";
}

TEST_F(DebugConsoleTest, KeepsOnlyTheNewestLinesOfAFloodOfThem) {
  // With N for kRecentLines, the loop writes flood 0 to flood N + 49 and opening adds one line, N
  // + 51 in all. Keeping the newest N drops 51 of them, flood 0 to flood 50, so flood 51 comes
  // first.
  for (std::size_t i = 0; i < Log::kRecentLines + 50; ++i) Log::Info("flood " + std::to_string(i));
  DebugConsole* console = DebugConsole::Open();
  ASSERT_NE(console, nullptr);
  const auto shown = console->ShownLines();
  ASSERT_EQ(shown.size(), Log::kRecentLines);
  EXPECT_EQ(shown.front(), "[info] flood 51");
  EXPECT_EQ(shown.back(), "[info] debug console opened");
}

TEST_F(DebugConsoleTest, OpensOnceSurvivesASceneLoadAndClosesByItsButton) {
  DebugConsole* console = DebugConsole::Open();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(DebugConsole::Open(), console) << "a second open keeps the console there";
  runtime_.AddSceneSource("Other", R"({"objects": [{"name": "Thing"}]})");
  ASSERT_TRUE(runtime_.LoadScene("Other"));
  runtime_.Step(1.0f / 60);
  ASSERT_NE(runtime_.Find("DebugConsole"), nullptr) << "it stays over the next scene";

  GameObject* close = runtime_.Find("DebugConsole/Panel/Header/Close");
  ASSERT_NE(close, nullptr);
  // Runs the button's handlers directly, with no pointer input; the result is checked after a
  // step.
  close->GetComponent<Button>()->onClick.Invoke();
  runtime_.Step(1.0f / 60);
  EXPECT_EQ(DebugConsole::Current(), nullptr);
  EXPECT_EQ(runtime_.Find("DebugConsole"), nullptr);
}

}  // namespace
}  // namespace platform
