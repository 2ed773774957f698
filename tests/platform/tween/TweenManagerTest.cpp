// Tweens in a runtime: the tween stage, scaled time, targets, property tweens.
#include "platform/tween/TweenManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Gives each test a fresh runtime, so the tweens, objects and log lines it checks are its own.
// Tests drive time solely through runtime.Step, and tweens() serves for checking how many tweens
// are still held.
class TweenManagerTest : public ::testing::Test {
 protected:
  Runtime runtime;
  LogCapture log;
  TweenManager& tweens() { return TweenManager::Of(runtime); }
};

// Calls `action` in its first update.
class OnFirstUpdate : public Component {
 public:
  std::function<void()> action;
  void OnUpdate() override {
    // The exchange empties the member before the call runs, so later updates find nothing to do
    // and the action happens once, even though OnUpdate keeps being called.
    if (action) std::exchange(action, nullptr)();
  }
};

TEST_F(TweenManagerTest, ATweenTakesItsFirstStepOnTheFrameAfterItWasMade) {
  GameObject& node = runtime.CreateGameObject("Node");
  // Linear ease makes each expected position plain arithmetic: a quarter of a one-second move to 1
  // is 0.25.
  Tweens::LocalMoveX(node.transform(), 1.0f, 1.0f)->SetEase(Ease::Linear);
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(node.transform().localPosition().x, 0.25f);

  // Made during a frame's updates: that frame's time had passed before it existed.
  GameObject& other = runtime.CreateGameObject("Other");
  other.AddComponent<OnFirstUpdate>().action = [&] {
    // This runs in the middle of a Step, so the tween already exists when that frame's tween stage
    // comes. Had it been advanced there, x would read 0.25 one frame too early.
    Tweens::LocalMoveX(other.transform(), 1.0f, 1.0f)->SetEase(Ease::Linear);
  };
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 0.0f);
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 0.25f);
}

TEST_F(TweenManagerTest, TweensRunInScaledTime) {
  GameObject& node = runtime.CreateGameObject("Node");
  Tweens::LocalMoveY(node.transform(), 1.0f, 1.0f)->SetEase(Ease::Linear);
  runtime.SetTimeScale(0.5f);
  runtime.Step(0.5f);
  // Half a second at scale 0.5 is 0.25 s of tween time, which is a quarter of the way to 1.
  EXPECT_FLOAT_EQ(node.transform().localPosition().y, 0.25f);
  runtime.SetTimeScale(0.0f);
  // With a scale of 0 the frame carries no tween time, so the position has to stay exactly where
  // it was.
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(node.transform().localPosition().y, 0.25f);
}

TEST_F(TweenManagerTest, ATweenDiesWithItsTarget) {
  GameObject& doomed = runtime.CreateGameObject("Doomed");
  GameObject& other = runtime.CreateGameObject("Other");
  auto& group = doomed.AddComponent<CanvasGroup>();
  int callbacks = 0;
  // All three callbacks share one counter, so the totals below also show which of them did not
  // run.
  Tweens::Fade(group, 0.0f, 1.0f)->OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; }).OnKill([&] {
    ++callbacks;
  });
  Tweens::LocalMoveX(other.transform(), 1.0f, 1.0f);
  runtime.Step(0.1f);
  EXPECT_EQ(callbacks, 1);
  runtime.Destroy(doomed);
  runtime.Step(0.1f);  // still there during this frame's tween stage
  runtime.Step(0.1f);
  // Two seconds outlast the one-second duration, so a tween that had survived its target would
  // have finished and called back by now.
  runtime.Step(2.0f);
  // One update came from the first step and one from the step in which the target still existed.
  // The total of 2 therefore means that losing the target ran neither OnComplete nor OnKill.
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(tweens().activeCount(), 0u);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 1.0f);
}

TEST_F(TweenManagerTest, AChildWhoseTargetDiedLeavesTheRestOfItsSequenceRunning) {
  GameObject& doomed = runtime.CreateGameObject("Doomed");
  GameObject& other = runtime.CreateGameObject("Other");
  auto sequence = Tweens::NewSequence(runtime);
  // Append and Join give both moves the same start and the same 0.5 s length, so the sequence's
  // end does not depend on which child survives.
  sequence->Append(Tweens::LocalMoveX(doomed.transform(), 1.0f, 0.5f))
      .Join(Tweens::LocalMoveX(other.transform(), 1.0f, 0.5f));
  bool completed = false;
  sequence->OnComplete([&] { completed = true; });
  runtime.Destroy(doomed);
  runtime.Step(0.1f);
  // The target outlives the step in which it is destroyed, so this second step is the one where a
  // child has lost it. Together the steps pass the 0.5 s length, and the sequence must still
  // complete.
  runtime.Step(1.0f);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 1.0f);
}

// One way of ending a tween by its target: `complete` is passed to Kill, `x` is where the target
// must rest afterwards, and `completes` is how often OnComplete must have run.
struct ByTargetCase {
  const char* name;
  bool complete;
  float x;
  int completes;
};

TEST_F(TweenManagerTest, KillAndCompleteByTargetReachOnlyThatTargetsTweens) {
  // A plain kill leaves the target at the 0.25 it had reached after a quarter second. A completing
  // kill jumps it to the end value 1 and runs OnComplete once.
  const ByTargetCase cases[] = {{"kill", false, 0.25f, 0}, {"complete", true, 1.0f, 1}};
  for (const ByTargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& a = runtime.CreateGameObject("A");
    GameObject& b = runtime.CreateGameObject("B");
    int completes = 0;
    Tweens::LocalMoveX(a.transform(), 1.0f, 1.0f)->SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Tweens::LocalMoveX(b.transform(), 1.0f, 1.0f)->SetEase(Ease::Linear);
    runtime.Step(0.25f);
    EXPECT_TRUE(Tweens::IsTweening(a.transform()));
    // Kill returns how many tweens it ended, here the single one on A, and IsTweening must be
    // false at once, with no further step needed.
    EXPECT_EQ(Tweens::Kill(a.transform(), c.complete), 1);
    EXPECT_FALSE(Tweens::IsTweening(a.transform()));
    EXPECT_TRUE(Tweens::IsTweening(b.transform()));
    // Another quarter second shows the difference: A stays where the kill left it, while B, which
    // was not touched, goes on to 0.5.
    runtime.Step(0.25f);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, c.x);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 0.5f);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(Tweens::Kill(a.transform()), 0);
    // B's tween still has half its time to run, so it is ended before the next case makes its own
    // pair in the same runtime.
    Tweens::Kill(b.transform());
  }
}

TEST_F(TweenManagerTest, ACallbackThatThrowsEndsOnlyItsTween) {
  GameObject& a = runtime.CreateGameObject("A");
  GameObject& b = runtime.CreateGameObject("B");
  // The exception must not get out of runtime.Step, since that would fail the test before it
  // reached its checks. It is expected in the log instead.
  Tweens::LocalMoveX(a.transform(), 1.0f, 1.0f)->OnUpdate([] { throw std::runtime_error("boom"); });
  Tweens::LocalMoveX(b.transform(), 1.0f, 1.0f);
  runtime.Step(0.5f);
  runtime.Step(0.5f);
  EXPECT_TRUE(log.ContainsSubstring("boom"));
  EXPECT_FALSE(Tweens::IsTweening(a.transform()));
  // B's tween was made after the throwing one and still gets both half-second steps, so a throw
  // does not cut the tween stage short for the others.
  EXPECT_FLOAT_EQ(b.transform().localPosition().x, 1.0f);
}

TEST_F(TweenManagerTest, CallbacksMayStartAndKillTweens) {
  GameObject& a = runtime.CreateGameObject("A");
  GameObject& b = runtime.CreateGameObject("B");
  // Ten seconds is far longer than the test runs, so B can stop tweening only because the callback
  // killed it.
  Tweens::LocalMoveX(b.transform(), 1.0f, 10.0f);
  Tweens::LocalMoveX(a.transform(), 1.0f, 0.5f)->OnComplete([&] {
    Tweens::Kill(b.transform());
    // The list of tweens grows and shrinks while the manager is stepping it. The new tween gets no
    // time in the current frame, so the next 0.25 s takes it half way through its 0.5 s, to y = 1.
    Tweens::LocalMoveY(a.transform(), 2.0f, 0.5f)->SetEase(Ease::Linear);
  });
  runtime.Step(0.5f);
  EXPECT_FALSE(Tweens::IsTweening(b.transform()));
  EXPECT_TRUE(Tweens::IsTweening(a.transform()));
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(a.transform().localPosition().y, 1.0f);
}

TEST_F(TweenManagerTest, PropertyTweensReachTheirEndValues) {
  GameObject& node = runtime.CreateGameObject("Node");
  auto& group = node.AddComponent<CanvasGroup>();
  auto& image = node.AddComponent<Image>();
  // The text is a child of the node, which is itself moved, scaled and turned during these tweens.
  // Its world position has to come out right although its parent changes under it.
  GameObject& text = runtime.CreateGameObject("Text", &node.transform());
  auto& label = text.AddComponent<Label>();
  auto& rect = node.AddComponent<RectTransform>();
  Tweens::LocalMove(node.transform(), {1, 2, 3}, 0.5f);
  Tweens::LocalScale(node.transform(), {2, 2, 2}, 0.5f);
  Tweens::LocalRotate(node.transform(), {0, 90, 0}, 0.5f);
  // Move works on the world position. On the last frame it has to be written after the node's own
  // tweens have moved the parent, or the parent's last change would carry the text off its end
  // value.
  Tweens::Move(text.transform(), {5, 5, 5}, 0.5f);
  Tweens::Fade(group, 0.25f, 0.5f);
  Tweens::Fade(image, 0.5f, 0.5f);
  Tweens::ColorTo(label, Color{1, 0, 0, 1}, 0.5f);
  Tweens::AnchorPos(rect, {10, 20}, 0.5f);
  runtime.Step(0.25f);
  // Half way through the 0.5 s, the fade must not have arrived yet, so its alpha is still above
  // the end value.
  EXPECT_GT(group.alpha(), 0.25f);
  runtime.Step(0.25f);
  EXPECT_EQ(node.transform().localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(node.transform().localScale(), (Vector3{2, 2, 2}));
  const Quaternion q = node.transform().localRotation();
  const Quaternion want = Quaternion::Euler({0, 90, 0});
  // A turn about the y axis shows up in y and w alone, so these two are compared, with room for
  // float rounding.
  EXPECT_NEAR(q.y, want.y, 1e-5f);
  EXPECT_NEAR(q.w, want.w, 1e-5f);
  EXPECT_NEAR(text.transform().position().x, 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
  EXPECT_FLOAT_EQ(image.alpha(), 0.5f);
  EXPECT_EQ(label.color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(rect.anchoredPosition, (Vector2{10, 20}));
  // Finished tweens leave the manager by themselves, without a Kill.
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenManagerTest, ValueTweensRunInTheCurrentRuntime) {
  std::int64_t shown = 0;
  // No target or runtime is passed, so the tween must find the fixture's runtime itself to be
  // stepped at all. The getter fixes the start at 0, and half of 1500 is 750.
  Tweens::To<std::int64_t>([] { return std::int64_t{0}; }, [&](const std::int64_t& v) { shown = v; }, 1500, 1.0f)
      ->SetEase(Ease::Linear);
  runtime.Step(0.5f);
  EXPECT_EQ(shown, 750);
  runtime.Step(0.5f);
  EXPECT_EQ(shown, 1500);
}

TEST_F(TweenManagerTest, KillAllEndsEveryTween) {
  GameObject& a = runtime.CreateGameObject("A");
  Tweens::LocalMoveX(a.transform(), 1.0f, 1.0f);
  Tweens::LocalMoveY(a.transform(), 1.0f, 1.0f);
  // The returned count covers both tweens although they share a target. They end without
  // completing, so a step of their full duration leaves the position at zero.
  EXPECT_EQ(tweens().KillAll(), 2);
  runtime.Step(1.0f);
  EXPECT_EQ(a.transform().localPosition(), Vector3::Zero());
}

}  // namespace
}  // namespace platform
