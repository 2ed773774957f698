// The timing core on its own: tweens stepped by hand, no runtime.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/ValueTween.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

// Stands in for a tweened object: `value` is what the tween reads and writes, and `events` records
// the order in which callbacks ran.
struct Box {
  float value = 0.0f;
  std::vector<std::string> events;
};

// The getter and setter keep a reference to `box`, so the box has to outlive the tween; the tests
// declare it first. Linear ease makes the value follow elapsed time directly.
std::shared_ptr<ValueTween<float>> Make(Box& box, float end, float duration) {
  auto t = std::make_shared<ValueTween<float>>([&box] { return box.value; }, [&box](const float& v) { box.value = v; },
                                               end, duration);
  t->SetEase(Ease::Linear);
  return t;
}

TEST(TweenTest, StepsThroughNormalisedTimeAndHandsBackWhatItDidNotUse) {
  Box box;
  auto t = Make(box, 8.0f, 1.0f);
  EXPECT_EQ(t->Step(0.25f), 0.0f);
  EXPECT_FLOAT_EQ(box.value, 2.0f);
  EXPECT_EQ(t->Step(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(box.value, 6.0f);
  // The tween has used 0.75 s and needs 0.25 s more, so 0.5 s of this step is handed back.
  EXPECT_FLOAT_EQ(t->Step(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(box.value, 8.0f);
  EXPECT_TRUE(t->isComplete());
}

TEST(TweenTest, FloatFrameTimesReachTheEndOnTime) {
  Box box;
  auto t = Make(box, 1.0f, 0.3f);
  for (int i = 0; i < 3; ++i) t->Step(0.1f);  // 0.1f * 3 falls a few ulps short of 0.3f
  EXPECT_TRUE(t->isComplete());
  // The comparison is exact: finishing must write the end value itself, not a value interpolated
  // from a time just short of the end.
  EXPECT_EQ(box.value, 1.0f);
}

TEST(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Box box;
  auto t = Make(box, 10.0f, 1.0f);
  t->SetDelay(0.5f).OnStart([&] { box.events.push_back("start"); });
  t->Step(0.25f);
  EXPECT_TRUE(box.events.empty());
  box.value = 6.0f;  // changed during the delay: the tween starts from here
  // This step uses up the delay exactly, so OnStart runs and the start value is taken, but no time
  // is left for moving.
  t->Step(0.25f);
  EXPECT_THAT(box.events, ElementsAre("start"));
  EXPECT_FLOAT_EQ(t->startValue(), 6.0f);
  // Half of the way from 6 to 10 gives 8. A start value read when the tween was made would have
  // given 5.
  t->Step(0.5f);
  EXPECT_FLOAT_EQ(box.value, 8.0f);
  t->Step(0.5f);
  EXPECT_FLOAT_EQ(box.value, 10.0f);
  EXPECT_THAT(box.events, ElementsAre("start"));
}

TEST(TweenTest, RestartLoopsFireEveryLoopEndEvenInOneLargeStep) {
  Box box;
  auto t = Make(box, 1.0f, 1.0f);
  std::vector<float> atLoopEnd;
  int completes = 0;
  t->SetLoops(3).OnStepComplete([&] { atLoopEnd.push_back(box.value); }).OnComplete([&] { ++completes; });
  // This one step crosses the loop ends at 1 s and 2 s and stops 0.5 s into the third loop. Each
  // crossing must show the end value to OnStepComplete before the next loop starts again from 0.
  t->Step(2.5f);
  EXPECT_THAT(atLoopEnd, ElementsAre(1.0f, 1.0f));
  EXPECT_FLOAT_EQ(box.value, 0.5f);
  EXPECT_EQ(completes, 0);
  // The third loop needs 0.5 s, so the other 0.5 s comes back. OnStepComplete runs for the last
  // loop too, and OnComplete once for the whole tween.
  EXPECT_FLOAT_EQ(t->Step(1.0f), 0.5f);
  EXPECT_THAT(atLoopEnd, ElementsAre(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(box.value, 1.0f);
}

TEST(TweenTest, YoyoRunsEveryOtherLoopBackwards) {
  Box box;
  auto t = Make(box, 4.0f, 1.0f);
  t->SetLoops(2, LoopType::Yoyo);
  t->Step(1.25f);
  // A quarter second into the backward loop, the value has dropped a quarter of the way from 4 to
  // 0, giving 3.
  EXPECT_FLOAT_EQ(box.value, 3.0f);
  t->Step(0.75f);
  EXPECT_FLOAT_EQ(box.value, 0.0f);
  EXPECT_TRUE(t->isComplete());
}

TEST(TweenTest, ZeroDurationCompletesOnItsFirstStepAtItsEnd) {
  Box box;
  auto t = Make(box, 5.0f, 0.0f);
  int completes = 0;
  t->OnComplete([&] { ++completes; });
  // Dividing elapsed time by a zero duration would give no usable progress, so the first step,
  // however short, must go straight to the end value.
  t->Step(0.016f);
  EXPECT_EQ(box.value, 5.0f);
  EXPECT_FALSE(std::isnan(box.value));
  EXPECT_EQ(completes, 1);
}

TEST(TweenTest, EaseShapesProgress) {
  Box box;
  auto t = Make(box, 1.0f, 1.0f);
  t->SetEase(Ease::InQuad);
  t->Step(0.5f);
  EXPECT_FLOAT_EQ(box.value, 0.25f);
  // The value is worked out from total progress and not added up step by step, so a new ease takes
  // over at once: at 0.8 this function returns 0 and the value drops back to the start.
  t->SetEase([](float x) { return x < 0.9f ? 0.0f : 1.0f; });
  t->Step(0.3f);
  EXPECT_FLOAT_EQ(box.value, 0.0f);
}

// One way of ending a tween early: the flag passed to Kill, the value it must leave behind, and
// the callbacks it must run, in order.
struct EndCase {
  const char* name;
  bool complete;
  float value;
  std::vector<std::string> events;
};

TEST(TweenTest, KillAndCompleteEndTheTweenWithTheirCallbacks) {
  const EndCase cases[] = {
      {"kill", false, 2.5f, {"kill"}},
      {"complete", true, 10.0f, {"update", "step", "complete", "kill"}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Box box;
    auto t = Make(box, 10.0f, 1.0f);
    t->Step(0.25f);
    // Callbacks are attached after the first step, so the recorded events come from the Kill
    // alone.
    t->OnUpdate([&] { box.events.push_back("update"); })
        .OnStepComplete([&] { box.events.push_back("step"); })
        .OnComplete([&] { box.events.push_back("complete"); })
        .OnKill([&] { box.events.push_back("kill"); });
    t->Kill(c.complete);
    EXPECT_FLOAT_EQ(box.value, c.value);
    EXPECT_EQ(box.events, c.events);
    EXPECT_TRUE(t->isKilled());
    t->Step(1.0f);  // a killed tween no longer moves
    t->Kill();
    EXPECT_FLOAT_EQ(box.value, c.value);
    EXPECT_EQ(box.events, c.events);
  }
}

TEST(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  Box box;
  auto t = Make(box, 1.0f, 1.0f);
  t->SetLoops(-1, LoopType::Yoyo);
  t->Step(1.5f);  // half way back in loop 2
  EXPECT_FLOAT_EQ(box.value, 0.5f);
  // An endless tween has no last loop to jump to. Loop 2 runs backwards, so its end is the start
  // value 0.
  t->Complete();
  EXPECT_FLOAT_EQ(box.value, 0.0f);
  EXPECT_TRUE(t->isComplete());
}

TEST(TweenTest, ACallbackMayKillItsOwnTween) {
  Box box;
  auto t = Make(box, 1.0f, 1.0f);
  int updates = 0;
  // The lambda takes `t` by reference; a copied shared_ptr would make the tween own itself and
  // never be freed.
  t->OnUpdate([&] {
    ++updates;
    t->Kill();
  });
  t->Step(0.5f);
  // The first step wrote 0.5 before its callback killed the tween, so this one must neither move
  // the value nor call back.
  t->Step(0.5f);
  EXPECT_EQ(updates, 1);
  EXPECT_FLOAT_EQ(box.value, 0.5f);
}

}  // namespace
}  // namespace platform
