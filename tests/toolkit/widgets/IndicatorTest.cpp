// Round timers, number rollers and life bars on the manual clock.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "toolkit/widgets/LifeBar.h"
#include "toolkit/widgets/NumberRoller.h"
#include "toolkit/widgets/RoundTimer.h"

namespace toolkit {
namespace {

// Time passes only through Step on this runtime, so a test can stop just before or just after a
// tick.
class IndicatorTest : public ::testing::Test {
 protected:
  platform::Runtime runtime;
  platform::LogCapture log;
};

class RoundTimerTest : public IndicatorTest {
 protected:
  // The step of zero length takes the new components through a first frame without any time
  // passing.
  RoundTimerTest() {
    label = &object.AddComponent<platform::Label>();
    timer = &object.AddComponent<RoundTimer>();
    runtime.Step(0.0f);
  }
  bool Popping() const { return platform::Tweens::IsTweening(object.transform()); }
  // The base class is built first, so the runtime exists when this initializer runs, and the
  // object is ready before the constructor body adds components to it.
  platform::GameObject& object = runtime.CreateGameObject("Timer");
  platform::Label* label = nullptr;
  RoundTimer* timer = nullptr;
};

// Each pass checks the label and then lets one second go by. The 5 is shown at once and 00:00
// stays up for a full second, so a count from 5 takes six seconds in all.
TEST_F(RoundTimerTest, CountsDownEverySecondAndPopsOnTheLastFourCounts) {
  timer->StartTimer(5);
  struct Tick {
    const char* text;
    bool pops;
  };
  const Tick ticks[] = {{"00:05", false}, {"00:04", false}, {"00:03", true},
                        {"00:02", true},  {"00:01", true},  {"00:00", true}};
  for (const Tick& tick : ticks) {
    SCOPED_TRACE(tick.text);
    EXPECT_EQ(label->text(), tick.text);
    EXPECT_EQ(Popping(), tick.pops);
    runtime.Step(1.0f);
  }
  EXPECT_EQ(label->text(), "00:00");
  EXPECT_EQ(timer->CurrentActiveTimer, 0u);  // ended a second after 00:00
}

TEST_F(RoundTimerTest, RemainingSecondsIsOneBelowTheShownCount) {
  timer->StartTimer(90);
  EXPECT_EQ(label->text(), "01:30");
  // The shown number has already been taken off the count, so this is the value that the next tick
  // will show.
  EXPECT_EQ(timer->GetRemainingSeconds(), 89);
}

TEST_F(RoundTimerTest, ZeroShowsAndPopsAtOnceAndMinusOneDoesNothing) {
  label->SetText("before");
  timer->StartTimer(-1);
  EXPECT_EQ(label->text(), "before");
  EXPECT_EQ(timer->CurrentActiveTimer, 0u);

  // A count of 0 still runs: it is shown, pops like the other last counts and keeps the timer
  // active for one more second. The -1 above is refused before the label is touched.
  timer->StartTimer(0);
  EXPECT_EQ(label->text(), "00:00");
  EXPECT_TRUE(Popping());
  EXPECT_NE(timer->CurrentActiveTimer, 0u);
  runtime.Step(1.0f);
  EXPECT_EQ(timer->CurrentActiveTimer, 0u);
}

TEST_F(RoundTimerTest, AStartWhileCountingRestartsTheCount) {
  timer->StartTimer(10);
  runtime.Step(1.0f);
  runtime.Step(0.5f);
  // The restart comes 1.5 seconds in, between two ticks. The new count begins a full second of its
  // own, so the label changes only after both half steps.
  timer->StartTimer(20);
  EXPECT_EQ(label->text(), "00:20");
  runtime.Step(0.5f);  // the old count would tick here
  EXPECT_EQ(label->text(), "00:20");
  runtime.Step(0.5f);
  EXPECT_EQ(label->text(), "00:19");
}

TEST_F(RoundTimerTest, StopKeepsTheLastTextAndSwitchingOffEndsTheCount) {
  timer->StartTimer(10);
  timer->StopTimer();
  runtime.Step(2.0f);
  EXPECT_EQ(label->text(), "00:10");

  timer->StartTimer(10);
  // Switching the object off ends the count instead of pausing it: two more seconds after it is
  // visible again change nothing.
  timer->SetVisible(false);
  runtime.Step(2.0f);
  timer->SetVisible(true);
  runtime.Step(2.0f);
  EXPECT_EQ(label->text(), "00:10");
  timer->SetVisible(false);
  timer->StartTimer(5);  // refused on a switched-off object
  EXPECT_EQ(label->text(), "00:10");
}

TEST_F(RoundTimerTest, SetRemainingSecondsPopsAndShowsAtTheNextTick) {
  timer->StartTimer(30);
  // The pop answers at once, but the text waits for the tick that is already under way. After 1.1
  // seconds that tick has passed, and the label shows the 7 itself, not 6.
  timer->SetRemainingSeconds(7);
  EXPECT_EQ(label->text(), "00:30");
  runtime.Step(0.1f);  // half way up the 1.5 pop
  EXPECT_NEAR(object.transform().localScale().x, 1.5f, 1e-4f);
  runtime.Step(1.0f);
  EXPECT_EQ(label->text(), "00:07");
}

// 425 is 7 x 60 + 5. Hours are dropped, not turned into minutes: 3725 is 1 hour, 2 minutes and 5
// seconds and shows as 02:05.
TEST(RoundTimerFormatTest, MinutesAndSecondsWithoutHours) {
  EXPECT_EQ(RoundTimer::Format(425), "07:05");
  EXPECT_EQ(RoundTimer::Format(3725), "02:05");
  EXPECT_EQ(RoundTimer::Format(0), "00:00");
  EXPECT_EQ(RoundTimer::Format(59), "00:59");
}

class NumberRollerTest : public IndicatorTest {
 protected:
  NumberRollerTest() {
    label = &object.AddComponent<platform::Label>();
    roller = &object.AddComponent<NumberRoller>();
    // The roller moves once per fixed update. With the interval equal to the step in FixedSteps,
    // each of those steps gives it one move.
    runtime.SetFixedDeltaTime(0.02f);
    runtime.Step(0.0f);
    roller->SubscribeToChangedEvent([this] { ++arrivals; });
  }
  void FixedSteps(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.02f);
  }
  platform::GameObject& object = runtime.CreateGameObject("BalanceAmount");
  platform::Label* label = nullptr;
  NumberRoller* roller = nullptr;
  int arrivals = 0;
};

// The number moves by 1 per fixed step. Three steps from 1000 reach 1003; a fourth would give
// 1004, beyond 1003.5, so the number is set to the target and the subscribers are told. The label
// shows whole numbers and rounds 1003.5 up. GetValue returns the target from the start,
// CurrentNumber the rolling value.
TEST_F(NumberRollerTest, RollsFromTheShownValueAndLandsExactlyOnTheTarget) {
  roller->SetValue(1000.0f, false);
  EXPECT_EQ(label->text(), "1,000");
  roller->SetValue(1003.5f, true);
  EXPECT_EQ(roller->GetValue(), 1003.5f);
  EXPECT_TRUE(platform::Tweens::IsTweening(object.transform()));  // the pop
  FixedSteps(3);
  EXPECT_EQ(label->text(), "1,003");
  EXPECT_EQ(arrivals, 0);
  FixedSteps(1);  // past the target: shown as the target
  EXPECT_FLOAT_EQ(roller->CurrentNumber, 1003.5f);
  EXPECT_EQ(label->text(), "1,004");
  EXPECT_EQ(arrivals, 1);
  label->SetText("untouched");
  FixedSteps(3);
  EXPECT_EQ(label->text(), "untouched");  // at rest the label is left alone
}

// Two steps take 5 to 3 with nothing left over. The event belongs to a step that would pass the
// target, so code that waits for it gets no call here.
TEST_F(NumberRollerTest, RollsDownAndAnExactLandingDoesNotNotify) {
  roller->SetValue(5.0f, false);
  roller->SetValue(3.0f, true);
  FixedSteps(2);
  EXPECT_FLOAT_EQ(roller->CurrentNumber, 3.0f);
  EXPECT_EQ(label->text(), "3");
  EXPECT_EQ(arrivals, 0);
}

TEST_F(NumberRollerTest, RollDurationCoversTheGapInThatTime) {
  roller->SetValue(0.0f, false);
  roller->AddValue(100.0f);
  // The speed is worked out here from the gap open at this moment, so the target has to be set
  // first. One second holds 1 / 0.02 = 50 fixed steps, and 100 / 50 = 2 per step; half of them
  // show 50.
  roller->SetRollDuration(1.0f);
  EXPECT_FLOAT_EQ(roller->RollSpeed, 2.0f);
  FixedSteps(25);
  EXPECT_EQ(label->text(), "50");
}

TEST_F(NumberRollerTest, SubscribersAreDroppedWithTheObject) {
  runtime.Destroy(object);
  runtime.Step(0.0f);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(IndicatorTest, LifeBarScalesItsSpriteAndWritesAWholePercentage) {
  auto& bar = runtime.CreateGameObject("Life").AddComponent<LifeBar>();
  auto& sprite = runtime.CreateGameObject("Sprite").AddComponent<platform::Image>();
  auto& text = runtime.CreateGameObject("Percent").AddComponent<platform::Label>();
  bar.LifeSprite = &sprite;
  bar.PercentText = &text;
  bar.SetMaxLife(200.0f);
  struct Case {
    float life;
    float scale;
    const char* text;
  };
  // Scale and percentage both come from life / 200. 101 gives 50.5 and shows 50%, while 103 gives
  // 51.5 and shows 52%: halves go to the even number.
  const Case cases[] = {{100.0f, 0.5f, "50%"}, {101.0f, 0.505f, "50%"}, {103.0f, 0.515f, "52%"},
                        {0.0f, 0.0f, "0%"},    {250.0f, 1.25f, "125%"}};  // setting Life is not clamped
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    bar.SetLife(c.life);
    EXPECT_FLOAT_EQ(sprite.transform().localScale().x, c.scale);
    EXPECT_EQ(sprite.transform().localScale().y, 1.0f);
    EXPECT_EQ(text.text(), c.text);
  }
  bar.SetLife(150.0f);
  // Unlike SetLife, ChangeLife keeps the result between 0 and the maximum: 150 + 100 stops at 200,
  // and 200 - 500 stops at 0.
  bar.ChangeLife(100.0f);
  EXPECT_FLOAT_EQ(bar.Life(), 200.0f);
  bar.ChangeLife(-500.0f);
  EXPECT_FLOAT_EQ(bar.Life(), 0.0f);
}

}  // namespace
}  // namespace toolkit
