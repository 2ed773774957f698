// Sequences stepped by hand: placement, time mapping, loops and large steps.
#include "platform/tween/Sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/tween/ValueTween.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

// The targets that tweens write to. It is declared before the sequence in each test, because the
// tweens keep references into it.
struct Values {
  float a = 0.0f;
  float b = 0.0f;
  std::vector<std::string> events;
};

// Both callbacks refer to the slot itself, so the start value is whatever the slot holds when the
// tween begins, not when it is built. With linear easing the expected values follow directly from
// the elapsed fraction.
std::shared_ptr<ValueTween<float>> Linear(float& slot, float end, float duration) {
  auto t = std::make_shared<ValueTween<float>>([&slot] { return slot; }, [&slot](const float& v) { slot = v; }, end,
                                               duration);
  t->SetEase(Ease::Linear);
  return t;
}

TEST(SequenceTest, AppendedTweensRunOneAfterTheOther) {
  Values v;
  auto first = Linear(v.a, 1.0f, 1.0f);
  auto second = Linear(v.a, 3.0f, 2.0f);
  Sequence s;
  s.Append(first).Append(second);
  EXPECT_FLOAT_EQ(s.duration(), 3.0f);
  s.Step(0.5f);
  EXPECT_FLOAT_EQ(v.a, 0.5f);
  // At 2.0 the second tween has run 1 of its 2 seconds: 1 + (3 - 1) * 0.5 = 2.
  s.Step(1.5f);  // first at its end; second starts from it, half way
  EXPECT_FLOAT_EQ(second->startValue(), 1.0f);
  EXPECT_FLOAT_EQ(v.a, 2.0f);
}

TEST(SequenceTest, ALargeStepFinishesEveryChildInOrder) {
  Values v;
  Sequence s;
  for (int i = 1; i <= 3; ++i) {
    auto t = Linear(v.a, static_cast<float>(i), 0.5f);
    t->OnStart([&v, i] { v.events.push_back("start" + std::to_string(i) + "@" + std::to_string(int(v.a))); });
    t->OnComplete([&v, i] { v.events.push_back("done" + std::to_string(i)); });
    s.Append(t);
  }
  int completes = 0;
  s.OnComplete([&] { ++completes; });
  // Step returns the time it could not use: 10 minus three children of 0.5 each.
  EXPECT_FLOAT_EQ(s.Step(10.0f), 8.5f);
  EXPECT_FLOAT_EQ(v.a, 3.0f);
  // The number after "@" is the value at the child's start. "start2@1" shows that the first child
  // had written its end value before the second began.
  EXPECT_THAT(v.events, ElementsAre("start1@0", "done1", "start2@1", "done2", "start3@2", "done3"));
  EXPECT_EQ(completes, 1);
}

TEST(SequenceTest, JoinRunsAlongsideTheLastAppendedAndIntervalLeavesAGap) {
  Values v;
  Sequence s;
  // Laid out as a from 0 to 1, b from 0 to 0.5, a gap until 1.5, then a again until 2.5. Join
  // shares the start of the last appended tween, and the shorter b adds no length.
  s.Append(Linear(v.a, 1.0f, 1.0f)).Join(Linear(v.b, 2.0f, 0.5f)).AppendInterval(0.5f).Append(Linear(v.a, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);
  s.Step(0.25f);
  EXPECT_FLOAT_EQ(v.a, 0.25f);
  EXPECT_FLOAT_EQ(v.b, 1.0f);
  s.Step(1.0f);  // 1.25: in the gap
  EXPECT_FLOAT_EQ(v.a, 1.0f);
  EXPECT_FLOAT_EQ(v.b, 2.0f);
  s.Step(0.75f);  // 2.0: half way back
  EXPECT_FLOAT_EQ(v.a, 0.5f);
}

TEST(SequenceTest, InsertPlacesATweenAtATimeAndChildDelaysHold) {
  Values v;
  Sequence s;
  auto late = Linear(v.b, 1.0f, 1.0f);
  late->SetDelay(0.1f);
  s.Append(Linear(v.a, 1.0f, 1.0f)).Insert(0.5f, late);
  // Insert time plus delay plus run time: 0.5 + 0.1 + 1.0. The child's delay counts towards the
  // length of the sequence.
  EXPECT_FLOAT_EQ(s.duration(), 1.6f);
  // The late tween's delay lasts until 0.6, so at 0.55 it has not begun.
  s.Step(0.55f);  // the late tween is in its own delay
  EXPECT_FLOAT_EQ(v.b, 0.0f);
  EXPECT_FALSE(late->begun());
  s.Step(0.55f);  // 1.1: 0.5 into the late tween's run
  EXPECT_NEAR(v.b, 0.5f, 1e-6f);
}

TEST(SequenceTest, RestartLoopsRewindTheChildrenToTheirStart) {
  // A blink: wait 0.3, fade 1 -> 0 over 0.1, wait 0.2; three times.
  Values v;
  v.a = 1.0f;
  Sequence s;
  s.AppendInterval(0.3f).Append(Linear(v.a, 0.0f, 0.1f)).AppendInterval(0.2f);
  s.SetLoops(3);
  std::vector<float> loopEnds;
  s.OnStepComplete([&] { loopEnds.push_back(v.a); });
  s.Step(0.5f);
  EXPECT_FLOAT_EQ(v.a, 0.0f);
  // One loop lasts 0.6, so this is 0.1 into the second. The fade has to be undone even though its
  // turn has not come yet, or the value would stay 0 through the wait.
  s.Step(0.2f);  // 0.7: second loop, before its fade: back to 1
  EXPECT_FLOAT_EQ(v.a, 1.0f);
  // Reaches 1.8 and passes two loop ends, 1.2 and 1.8, in a single step. Each must be reported
  // separately and with the faded value.
  s.Step(1.1f);
  EXPECT_TRUE(s.isComplete());
  EXPECT_THAT(loopEnds, ElementsAre(0.0f, 0.0f, 0.0f));
}

TEST(SequenceTest, YoyoPlaysTheChildrenBackwards) {
  Values v;
  Sequence s;
  s.Append(Linear(v.a, 1.0f, 1.0f)).Append(Linear(v.b, 1.0f, 1.0f));
  s.SetLoops(2, LoopType::Yoyo);
  // The way forward takes 2 seconds, so 2.5 maps back to position 1.5: the first child at its end,
  // the second half way.
  s.Step(2.5f);  // back through the second child
  EXPECT_FLOAT_EQ(v.a, 1.0f);
  EXPECT_FLOAT_EQ(v.b, 0.5f);
  s.Step(1.0f);
  EXPECT_FLOAT_EQ(v.a, 0.5f);
  EXPECT_FLOAT_EQ(v.b, 0.0f);
  s.Step(1.0f);
  EXPECT_FLOAT_EQ(v.a, 0.0f);
  EXPECT_TRUE(s.isComplete());
}

TEST(SequenceTest, AStartedOrNestedTweenIsRefused) {
  LogCapture log;
  Values v;
  auto started = Linear(v.a, 1.0f, 1.0f);
  started->Step(0.1f);
  auto child = Linear(v.b, 1.0f, 1.0f);
  Sequence one;
  Sequence two;
  // The started tween is refused, yet the chain goes on and takes the child. That child now
  // belongs to the first sequence, so the second refuses it. Each refusal logs one error.
  one.Append(started).Append(child);
  two.Append(child);
  EXPECT_EQ(one.childCount(), 1u);
  EXPECT_EQ(two.childCount(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// With no length to play, completion comes with the first step and is reported once.
TEST(SequenceTest, AnEmptySequenceCompletesAtOnce) {
  Sequence s;
  int completes = 0;
  s.OnComplete([&] { ++completes; });
  s.Step(0.016f);
  EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace platform
