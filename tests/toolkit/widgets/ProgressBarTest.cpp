// Progress bars, the bar timer and its time text, on the manual clock.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "toolkit/util/Cleanbox.h"
#include "toolkit/widgets/ProgressBar.h"
#include "toolkit/widgets/ProgressBar3D.h"
#include "toolkit/widgets/ProgressBarTimer.h"

namespace toolkit {
namespace {

// Parts of a second are rounded up before the split into units, so 59.2 becomes 60 and reads 1m
// 0s. The largest unit and the one below it are written, even when the second is zero. 90061
// seconds are 1 day, 1 hour, 1 minute and 1 second and give 1d 1h; 8 days and an hour give 1w 1d.
TEST(ShortenTimeStringTest, TheTwoLargestUnits) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {{0.0f, "0s"},           {0.2f, "1s"},         {59.0f, "59s"},
                        {59.2f, "1m 0s"},       {61.0f, "1m 1s"},     {3600.0f, "1h 0m"},
                        {90061.0f, "1d 1h"},    {8 * 86400.0f + 3600.0f, "1w 1d"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(Cleanbox::ShortenTimeString(c.seconds), c.text);
  }
}

class ProgressBarTest : public ::testing::Test {
 protected:
  // The timer tests step by the same 0.02, so that one step is one fixed update.
  ProgressBarTest() { runtime.SetFixedDeltaTime(0.02f); }
  platform::Runtime runtime;
  platform::LogCapture log;
};

// The Filled type is what makes the bar treat an image as one of its fills.
platform::Image& FilledImage(platform::GameObject& object) {
  auto& image = object.AddComponent<platform::Image>();
  image.type = platform::ImageType::Filled;
  return image;
}

TEST_F(ProgressBarTest, TheBarFillsItsFilledImagesClamped) {
  platform::GameObject& bar = runtime.CreateGameObject("Bar");
  auto& back = bar.AddComponent<platform::Image>();  // a plain image: not a fill
  platform::Image& fill = FilledImage(runtime.CreateGameObject("Fill", &bar.transform()));
  platform::Image& glow = FilledImage(runtime.CreateGameObject("Glow", &bar.transform()));
  auto& progress = bar.AddComponent<ProgressBar>();
  struct Case {
    float progress;
    float fill;
  };
  // Progress returns the value as it was given, while the images get it held between 0 and 1: 1.7
  // reads back as 1.7 but fills 1.
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.4f, 0.4f}, Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}}) {
    SCOPED_TRACE(c.progress);
    progress.SetProgress(c.progress);
    EXPECT_FLOAT_EQ(progress.Progress(), c.progress);
    EXPECT_FLOAT_EQ(fill.fillAmount(), c.fill);
    EXPECT_FLOAT_EQ(glow.fillAmount(), c.fill);
    EXPECT_FLOAT_EQ(back.fillAmount(), 1.0f);
  }
  // Nothing was assigned by hand: the bar found both fills on its child objects and passed over
  // the plain image on itself.
  EXPECT_EQ(progress.FillImage.size(), 2u);
}

TEST_F(ProgressBarTest, TheSceneBarScalesItsFillUnclampedFromTheLeftEdge) {
  platform::GameObject& bar = runtime.CreateGameObject("Bar3D");
  platform::GameObject& fill = runtime.CreateGameObject("Fill", &bar.transform());
  fill.AddComponent<platform::SpriteRenderer>().size = {4.0f, 1.0f};
  auto& progress = bar.AddComponent<ProgressBar3D>();
  progress.LocalScale = {1.0f, 0.3f, 2.0f};
  progress.SetProgress(0.25f);
  EXPECT_EQ(fill.transform().localScale(), (platform::Vector3{0.25f, 0.3f, 2.0f}));
  // The fill scales about its middle, so it is moved to hold its left edge still. At 0.25 the
  // sprite is 4 x 0.25 = 1 wide and centred on -1.5, which leaves the edge at -2, where it is when
  // full.
  EXPECT_EQ(fill.transform().localPosition(), (platform::Vector3{4.0f * -0.75f * 0.5f, 0.5f, 0.0f}));
  progress.SetProgress(1.5f);
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 1.5f);
  // SetProgress writes the progress into LocalScale.x, so a caller can choose only y and z.
  EXPECT_FLOAT_EQ(progress.LocalScale.x, 1.5f);
}

// Counts the beeps it hears.
class CountingTimer : public ProgressBarTimer {
 public:
  std::vector<float> beeps;

 protected:
  // Notes the time left at the beep, then passes the call on so that the base class still does its
  // own part.
  void WarningBeepCalled() override {
    beeps.push_back(TimeRemaining);
    ProgressBarTimer::WarningBeepCalled();
  }
};

class ProgressBarTimerTest : public ProgressBarTest {
 protected:
  ProgressBarTimerTest() {
    platform::GameObject& bar = runtime.CreateGameObject("Bar3D");
    fill = &runtime.CreateGameObject("Fill", &bar.transform());
    bar3d = &bar.AddComponent<ProgressBar3D>();
    label = &runtime.CreateGameObject("Time").AddComponent<platform::Label>();
    timer = &runtime.CreateGameObject("Timer").AddComponent<CountingTimer>();
    timer->ProgressBar3D = bar3d;
    timer->TimerLabel = label;
    // Reading the label inside the callback catches the text of that moment, which shows whether
    // the finish is told before or after the last update.
    timer->SubscribeToFinished([this] {
      ++finished;
      shownAtFinish = label->text();
    });
    runtime.Step(0.0f);
  }
  void Seconds(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole step, so a product just below a whole
    // number loses none: 0.5 seconds give 25 steps.
    for (int i = 0; i < static_cast<int>(seconds * 50.0f + 0.5f); ++i) runtime.Step(0.02f);
  }
  platform::GameObject* fill = nullptr;
  ProgressBar3D* bar3d = nullptr;
  platform::Label* label = nullptr;
  CountingTimer* timer = nullptr;
  int finished = 0;
  std::string shownAtFinish;
};

TEST_F(ProgressBarTimerTest, NothingCountsBeforeAStart) {
  EXPECT_FALSE(timer->enabled());
  Seconds(1.0f);
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(finished, 0);
}

TEST_F(ProgressBarTimerTest, TenSecondsWithThreeBeeps) {
  timer->StartTime(10.0f, 3);
  Seconds(5.0f);
  EXPECT_EQ(label->text(), "5s");
  EXPECT_NEAR(bar3d->Progress(), 0.5f, 1e-3f);
  EXPECT_TRUE(timer->beeps.empty());
  Seconds(5.0f);
  // The time passed 3, 2, 1 and 0: four beeps, one per step.
  ASSERT_EQ(timer->beeps.size(), 4u);
  // A beep falls on the first step that reaches or passes its second, so the time noted can be one
  // step of 0.02 off; the tolerance allows for that and a little rounding.
  EXPECT_NEAR(timer->beeps[0], 3.0f, 0.021f);
  EXPECT_NEAR(timer->beeps[2], 1.0f, 0.021f);
  EXPECT_FLOAT_EQ(timer->beeps[3], 0.0f);
  EXPECT_EQ(finished, 1);
  // Just before the end a fraction of a second is left, and the time text rounds it up.
  EXPECT_EQ(shownAtFinish, "1s");  // notified before the final 0 is shown
  EXPECT_EQ(label->text(), "0s");
  EXPECT_FLOAT_EQ(bar3d->Progress(), 0.0f);
  // The timer switches itself off at the end, so a further second of steps brings no second
  // notification.
  EXPECT_FALSE(timer->enabled());
  Seconds(1.0f);
  EXPECT_EQ(finished, 1);
}

TEST_F(ProgressBarTimerTest, ABeepPopsTheLabel) {
  // The first step leaves 1.01 seconds and the second 0.99, so the beep for 1 comes on the second
  // step.
  timer->StartTime(1.03f, 1);
  runtime.Step(0.02f);
  runtime.Step(0.02f);
  EXPECT_EQ(timer->beeps.size(), 1u);
  EXPECT_TRUE(platform::Tweens::IsTweening(label->transform()));
}

TEST_F(ProgressBarTimerTest, ATimeAlreadyOverDoesNothing) {
  label->SetText("before");
  bar3d->SetProgress(0.7f);
  timer->CountdownTo(ProgressBarTimer::Clock::now() - std::chrono::seconds(5), 3);
  Seconds(0.5f);
  // This count began 20 seconds ago and lasted 10, so it has been over for 10 seconds. Like the
  // end time above, it does not count as finishing: nobody is notified, and the label and bar keep
  // their values.
  timer->StartTime(ProgressBarTimer::Clock::now() - std::chrono::seconds(20), 10.0f, 3);
  Seconds(0.5f);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(label->text(), "before");
  EXPECT_FLOAT_EQ(bar3d->Progress(), 0.7f);
}

TEST_F(ProgressBarTimerTest, PauseHoldsTheCountUntilTheNextStart) {
  // The end is given on the real clock, but the steps count it down: 60 minus one second of steps
  // leaves about 59. A value under 59.5 shows that the count ran before the pause, and the room
  // down to 58 allows for real time spent before the call.
  timer->CountdownTo(ProgressBarTimer::Clock::now() + std::chrono::seconds(60), 0);
  Seconds(1.0f);
  timer->PauseTime();
  const float held = timer->TimeRemaining;
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(timer->TimeRemaining, held);
  EXPECT_GT(held, 58.0f);
  EXPECT_LT(held, 59.5f);
}

}  // namespace
}  // namespace toolkit
