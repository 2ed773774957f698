// The animation presets on the manual clock: end states and timings.
#include "toolkit/TweenPresets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace toolkit {
namespace {

using platform::Vector2;
using platform::Vector3;

class TweenPresetsTest : public ::testing::Test {
 protected:
  // Advances by whole frames, 60 to the second by default; 40 of them cover about 0.67 s.
  void Steps(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) runtime.Step(dt);
  }
  platform::Runtime runtime;
  platform::LogCapture log;
  platform::GameObject& node = runtime.CreateGameObject("Node");
};

TEST_F(TweenPresetsTest, PopScalePeaksRelativeToUnitScaleAndReturnsToTheScaleAtTheCall) {
  // A scale other than 1 tells the two rules apart: the peak is 1.1 itself, not 1.1 times 2, while
  // the end is the node's own 2.
  node.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  auto pop = TweenPresets::PopScale(node.transform(), 1.1f, 0.2f, 0.4f);
  // Each part lasts half of the time passed for it: 0.1 s up from 0.2, and 0.2 s down from 0.4.
  EXPECT_FLOAT_EQ(static_cast<float>(pop->FullDuration()), 0.3f);
  runtime.Step(0.1f);  // the peak: half of expandduration
  EXPECT_NEAR(node.transform().localScale().x, 1.1f, 1e-5f);
  runtime.Step(0.1f);  // half way down, InQuad
  // InQuad at half time has covered 0.5 squared, a quarter of the way from 1.1 to 2, which gives
  // 1.325.
  EXPECT_NEAR(node.transform().localScale().x, 1.1f + (2.0f - 1.1f) * 0.25f, 1e-4f);
  runtime.Step(0.1f);
  EXPECT_EQ(node.transform().localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(TweenPresetsTest, FlyInEndsExactlyWhereThePanelWas) {
  auto& rect = node.AddComponent<platform::RectTransform>();
  rect.anchoredPosition = {10.0f, 20.0f};
  node.SetActive(false);
  // The offset is added to the current position to get the start: 10 + 300 = 310 and 20 - 40 =
  // -20. The position at the call becomes the end, so the layout must be in place before the fly
  // in begins. The inactive panel is switched on by the call.
  TweenPresets::FlyIn(node, {300.0f, -40.0f, 0.0f}, 0.5f);
  EXPECT_TRUE(node.activeSelf());
  EXPECT_EQ(rect.anchoredPosition, (Vector2{310.0f, -20.0f}));
  runtime.Step(0.25f);
  EXPECT_LT(rect.anchoredPosition.x, 310.0f);
  runtime.Step(0.25f);
  EXPECT_EQ(rect.anchoredPosition, (Vector2{10.0f, 20.0f}));
}

TEST_F(TweenPresetsTest, FlyOutEndsAtTheOffsetAndStaysActive) {
  auto& rect = node.AddComponent<platform::RectTransform>();
  rect.anchoredPosition = {10.0f, 20.0f};
  // The end is the position plus the offset, 10 + 1300 = 1310. The panel is not switched off on
  // arrival, so a caller that wants it hidden has to do that itself.
  TweenPresets::FlyOut(node, {1300.0f, 0.0f, 0.0f}, 0.5f);
  rect.anchoredPosition = {10.0f, 20.0f};
  runtime.Step(0.1f);
  EXPECT_LT(rect.anchoredPosition.x, 10.0f);  // InBack winds up backwards first
  runtime.Step(0.4f);
  EXPECT_EQ(rect.anchoredPosition, (Vector2{1310.0f, 20.0f}));
  EXPECT_TRUE(node.activeSelf());
}

TEST_F(TweenPresetsTest, HorizontalFliesLeaveYAlone) {
  auto& rect = node.AddComponent<platform::RectTransform>();
  // A y other than zero, so that any write to it by the horizontal versions would show.
  rect.anchoredPosition = {0.0f, 50.0f};
  TweenPresets::FlyInHorizontal(node, -200.0f, 0.5f);
  EXPECT_EQ(rect.anchoredPosition, (Vector2{-200.0f, 50.0f}));
  runtime.Step(0.5f);
  EXPECT_EQ(rect.anchoredPosition, (Vector2{0.0f, 50.0f}));
  TweenPresets::FlyOutHorizontal(node, 80.0f, 0.5f);
  // Steps beyond the 0.5 s duration; the tween stops at its end and does not overshoot.
  runtime.Step(0.6f);
  EXPECT_EQ(rect.anchoredPosition, (Vector2{80.0f, 50.0f}));
}

TEST_F(TweenPresetsTest, APanelWithoutLayoutRectIsRefused) {
  // Refused with null and a log line, so a caller must check the result before chaining anything
  // on it.
  EXPECT_EQ(TweenPresets::FlyIn(node, {1.0f, 0.0f, 0.0f}, 0.5f), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("has no RectTransform"));
}

TEST_F(TweenPresetsTest, SlamInsGrowBackToTheirScale) {
  auto& image = node.AddComponent<platform::Image>();
  // Neither 0 nor 1, so the start and end alphas checked below cannot be left over from this
  // value.
  image.SetAlpha(0.4f);
  node.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  node.SetActive(false);
  TweenPresets::SlamFadeIn(node, 1.5f, 0.25f);
  EXPECT_TRUE(node.activeSelf());
  // The factor multiplies the node's own scale: 2 times 1.5 starts it at 3, and it then shrinks
  // back to 2.
  EXPECT_EQ(node.transform().localScale(), (Vector3{3.0f, 3.0f, 3.0f}));
  EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
  runtime.Step(0.25f);
  EXPECT_EQ(node.transform().localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
  EXPECT_FLOAT_EQ(image.alpha(), 1.0f);  // 1, not the alpha it had

  // Has no graphic at all: SlamIn works on the scale alone, from 1.5 back to 1.
  platform::GameObject& timer = runtime.CreateGameObject("Timer");
  timer.SetActive(false);
  TweenPresets::SlamIn(timer, 1.5f, 0.2f);
  EXPECT_TRUE(timer.activeSelf());
  EXPECT_FLOAT_EQ(timer.transform().localScale().x, 1.5f);
  runtime.Step(0.2f);
  EXPECT_EQ(timer.transform().localScale(), Vector3::One());
}

TEST_F(TweenPresetsTest, FadeInWaitsItsDelayAndEndsAtTheAlphaItHad) {
  auto& image = node.AddComponent<platform::Image>();
  image.SetAlpha(0.8f);
  // Lasts 0.5 s after a 0.25 s delay. The alpha goes to 0 at the call, not when the delay ends, so
  // the image does not show while it waits.
  TweenPresets::FadeIn(image, 0.5f, 0.25f);
  EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
  runtime.Step(0.25f);
  // Half of the fade is a quarter of the way under InQuad: 0.8 times 0.25 is 0.2.
  EXPECT_NEAR(image.alpha(), 0.8f * 0.25f, 1e-5f);  // InQuad at half way
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(image.alpha(), 0.8f);
}

TEST_F(TweenPresetsTest, FadeInOfASceneSprite) {
  auto& sprite = node.AddComponent<platform::SpriteRenderer>();
  // The target is the alpha found at the call, here 0.6, and not full opacity.
  sprite.color.a = 0.6f;
  TweenPresets::FadeIn(sprite, 0.5f, 0.0f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.0f);
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.6f);
}

TEST_F(TweenPresetsTest, ShakeRewindsTheNodesRunningTweensFirst) {
  platform::Transform& t = node.transform();
  // Leaves the node partly turned when the shake begins. Without the rewind the shake would take
  // that turned pose as its rest position.
  auto turn = platform::Tweens::LocalRotate(t, {0.0f, 90.0f, 0.0f}, 1.0f);
  runtime.Step(0.5f);
  auto shake = TweenPresets::Shake(t, 0.5f, 15.0f, 10);
  // The earlier tween is paused at its start, not killed, and the rotation is back at identity
  // before the shake moves anything.
  EXPECT_TRUE(turn->isPaused());
  EXPECT_EQ(t.localRotation(), platform::Quaternion::Identity());
  // About 0.67 s, longer than the 0.5 s shake, so the tween has finished and been killed.
  Steps(40);
  EXPECT_TRUE(shake->isKilled());
  EXPECT_NEAR(t.localRotation().w, 1.0f, 1e-5f);  // back where it began
}

TEST_F(TweenPresetsTest, HideAllChildrenSwitchesOffDirectChildrenOnly) {
  platform::GameObject& a = runtime.CreateGameObject("A", &node.transform());
  platform::GameObject& b = runtime.CreateGameObject("B", &node.transform());
  platform::GameObject& deep = runtime.CreateGameObject("Deep", &a.transform());
  TweenPresets::HideAllChildren(node);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  // Keeps its own flag, although it no longer shows because its parent A is off. Switching A on
  // again brings it back.
  EXPECT_TRUE(deep.activeSelf());
  EXPECT_TRUE(node.activeSelf());
}

TEST_F(TweenPresetsTest, RollTextCountsToTheGroupedEndValue) {
  auto& label = node.AddComponent<platform::Label>();
  label.SetText("old");
  // The last argument blanks the label at once, so the old text is gone before the first step.
  auto roll = TweenPresets::RollTextActual(node, 0, 1500, 1.0f, "x", "", true);
  ASSERT_NE(roll, nullptr);
  EXPECT_EQ(label.text(), "");
  runtime.Step(0.5f);
  EXPECT_NE(label.text(), "x1,500");
  // Searching backwards from position 0 can only match at the start, so this checks that the
  // prefix is there during the count.
  EXPECT_EQ(label.text().rfind("x", 0), 0u);
  runtime.Step(0.5f);
  EXPECT_EQ(label.text(), "x1,500");
}

TEST_F(TweenPresetsTest, RollTextOfEqualValuesWritesAtOnceWithoutATween) {
  auto& label = node.AddComponent<platform::Label>();
  // With nothing to count, the final text is written during the call, with prefix, suffix and
  // grouping, and null is returned because there is no tween.
  EXPECT_EQ(TweenPresets::RollTextActual(node, 1500, 1500, 1.0f, "x", " coins", false), nullptr);
  EXPECT_EQ(label.text(), "x1,500 coins");
  EXPECT_FALSE(platform::Tweens::IsTweening(label));
}

TEST_F(TweenPresetsTest, RollTextWithoutBlankKeepsTheOldTextUntilTheFirstStep) {
  auto& label = node.AddComponent<platform::Label>();
  label.SetText("old");
  // Counts down through zero; the grouping must leave the minus sign in front of the first group.
  TweenPresets::RollTextActual(node, 2000, -1234567, 1.0f, "", "", false);
  EXPECT_EQ(label.text(), "old");
  runtime.Step(1.0f);
  EXPECT_EQ(label.text(), "-1,234,567");
}

TEST_F(TweenPresetsTest, FloatInRisesIntoPlaceWhileFading) {
  auto& label = node.AddComponent<platform::Label>();
  node.transform().SetLocalPosition({0.0f, 100.0f, 0.0f});
  // Starts 30 below the place where the node stands: 100 - 30 = 70. The position at the call is
  // the one it rises to.
  auto sequence = TweenPresets::FloatIn(node, 0.0f, 1.0f, 30.0f, 0.5f);
  ASSERT_NE(sequence, nullptr);
  EXPECT_FLOAT_EQ(node.transform().localPosition().y, 70.0f);
  EXPECT_FLOAT_EQ(label.alpha(), 0.0f);
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(node.transform().localPosition().y, 100.0f);
  EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
}

TEST_F(TweenPresetsTest, FloatOutStartsItsFadeAfterATenthOfASecond) {
  auto& label = node.AddComponent<platform::Label>();
  auto sequence = TweenPresets::FloatOut(node, 1.0f, 0.0f, 40.0f, 0.6f, 0.4f);
  ASSERT_NE(sequence, nullptr);
  // The move of 0.6 s sets the length. The fade starts at 0.1 s and lasts 0.4 s, so it is over at
  // 0.5 s, before the move ends.
  EXPECT_FLOAT_EQ(static_cast<float>(sequence->FullDuration()), 0.6f);
  runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
  EXPECT_GT(node.transform().localPosition().y, 0.0f);
  runtime.Step(0.4f);
  EXPECT_FLOAT_EQ(label.alpha(), 0.0f);
  runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(node.transform().localPosition().y, 40.0f);
}

TEST_F(TweenPresetsTest, FloatsWithoutALabelGiveNothing) {
  EXPECT_EQ(TweenPresets::FloatIn(node, 0.0f, 1.0f, 10.0f, 0.5f), nullptr);
  EXPECT_EQ(TweenPresets::FloatOut(node, 1.0f, 0.0f, 10.0f, 0.5f, 0.5f), nullptr);
  // The check for a label comes before any change, so the node has not been shifted to a start
  // position.
  EXPECT_EQ(node.transform().localPosition(), Vector3::Zero());
}

TEST_F(TweenPresetsTest, BlinkCyclesAndEndsInactive) {
  auto& group = node.AddComponent<platform::CanvasGroup>();
  // Blink must set the alpha to 1 itself; a start from 0.3 would show at the first check.
  group.SetAlpha(0.3f);
  node.SetActive(false);
  auto blink = TweenPresets::Blink(group, 3);
  EXPECT_TRUE(node.activeSelf());
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  // Three cycles of 0.6 s each.
  EXPECT_FLOAT_EQ(static_cast<float>(blink->FullDuration()), 1.8f);
  struct Sample {
    float at;  // seconds since the start
    float alpha;
  };
  // Each cycle: shown for 0.3 s, faded out by 0.4 s, hidden until 0.6 s, shown again.
  const Sample samples[] = {{0.2f, 1.0f}, {0.45f, 0.0f}, {0.65f, 1.0f}, {1.05f, 0.0f}, {1.5f, 1.0f}};
  // The sample times are absolute while Step takes a difference, so the last time is kept. For
  // example, 1.05 lies 0.45 s into the second cycle and is hidden, and 1.5 lies 0.3 s into the
  // third, the last moment before its fade.
  float now = 0.0f;
  for (const Sample& s : samples) {
    runtime.Step(s.at - now);
    now = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_NEAR(group.alpha(), s.alpha, 1e-4f);
    EXPECT_TRUE(node.activeSelf());
  }
  // Stops just short of 1.8 s: the alpha is down, but the node is still active. The next 0.02 s
  // cross the end, and only then is it switched off.
  runtime.Step(1.79f - now);
  EXPECT_TRUE(node.activeSelf());
  runtime.Step(0.02f);
  EXPECT_FALSE(node.activeSelf());
}

TEST_F(TweenPresetsTest, CustomOutBounceIsTheBounceCurve) {
  for (float t : {0.0f, 0.2f, 0.5f, 0.8f, 0.95f, 1.0f}) {
    SCOPED_TRACE(t);
    // The first two arguments are time and duration, so t * 4 of 4 is the fraction t. The two 9.0
    // values must not affect the result, as the curve it is compared with depends on t alone.
    EXPECT_NEAR(TweenPresets::CustomOutBounce(t * 4.0f, 4.0f, 9.0f, 9.0f),
                platform::Evaluate(platform::Ease::OutBounce, t), 1e-5f);
  }
}

TEST_F(TweenPresetsTest, FadeCanvasGroupToZeroDeactivatesAtTheEnd) {
  auto& group = node.AddComponent<platform::CanvasGroup>();
  ASSERT_NE(TweenPresets::FadeCanvasGroup(node, 0.0f, 1.0f), nullptr);
  runtime.Step(0.5f);
  // The panel has to stay active during the fade; it is switched off only once the alpha has
  // reached 0.
  EXPECT_TRUE(node.activeSelf());
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  EXPECT_FALSE(node.activeSelf());
}

TEST_F(TweenPresetsTest, FadeCanvasGroupAddsAGroupAndActivatesFirst) {
  node.SetActive(false);
  // The call supplies what is missing, adding a CanvasGroup and activating the node, so the caller
  // has to prepare neither.
  ASSERT_NE(TweenPresets::FadeCanvasGroup(node, 0.5f, 0.5f), nullptr);
  auto* group = node.GetComponent<platform::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(node.activeSelf());
  // A new group shows fully: this fades down to one half.
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

TEST_F(TweenPresetsTest, FadeCanvasGroupFromZeroOnAnInactivePanel) {
  auto& group = node.AddComponent<platform::CanvasGroup>();
  group.SetAlpha(0.0f);
  node.SetActive(false);
  // Activation comes with the call while the alpha is still 0, and reaching 1 leaves the panel on;
  // only a fade to 0 hides it.
  TweenPresets::FadeCanvasGroup(node, 1.0f, 0.5f);
  EXPECT_TRUE(node.activeSelf());
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  EXPECT_TRUE(node.activeSelf());
}

TEST_F(TweenPresetsTest, FadeCanvasGroupToItsOwnAlphaChangesNothingAndGivesNothing) {
  auto& group = node.AddComponent<platform::CanvasGroup>();
  // Only 0.005 away from the target, which counts as already there: the alpha is set to exactly 1
  // and no tween is made.
  group.SetAlpha(0.995f);
  EXPECT_EQ(TweenPresets::FadeCanvasGroup(node, 1.0f, 0.5f), nullptr);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  EXPECT_TRUE(node.activeSelf());
  EXPECT_FALSE(platform::Tweens::IsTweening(group));
}

TEST_F(TweenPresetsTest, AQuickSwitchBackEndsTheRunningFade) {
  auto& group = node.AddComponent<platform::CanvasGroup>();
  TweenPresets::FadeCanvasGroup(node, 0.0f, 0.5f);
  runtime.Step(0.002f);  // alpha still within 0.01 of 1
  // The alpha is close enough to 1 that no new fade is needed, but the running one must still be
  // ended. Left alone, it would go on to 0 and switch the panel off.
  EXPECT_EQ(TweenPresets::FadeCanvasGroup(node, 1.0f, 0.5f), nullptr);
  runtime.Step(1.0f);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  EXPECT_TRUE(node.activeSelf());  // the fade out did not finish and hide it
}

TEST_F(TweenPresetsTest, AnInactivePanelAtFullAlphaIsShown) {
  node.AddComponent<platform::CanvasGroup>();
  node.SetActive(false);
  // No tween is needed at this alpha, yet the panel must be activated before the early return, or
  // it would stay hidden.
  EXPECT_EQ(TweenPresets::FadeCanvasGroup(node, 1.0f, 0.5f), nullptr);
  EXPECT_TRUE(node.activeSelf());
}

TEST_F(TweenPresetsTest, AnotherFadeReplacesTheRunningOne) {
  auto& group = node.AddComponent<platform::CanvasGroup>();
  TweenPresets::FadeCanvasGroup(node, 0.0f, 1.0f);
  runtime.Step(0.5f);
  TweenPresets::FadeCanvasGroup(node, 1.0f, 0.5f);
  // Long enough for the rest of the first fade as well: if it were still running, it would finish
  // at 0 and hide the panel.
  runtime.Step(1.0f);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  EXPECT_TRUE(node.activeSelf());
}

}  // namespace
}  // namespace toolkit
