// Fades and pops: their timings, and transitions that meet on one screen.
#include <gmock/gmock.h>

#include "ScreenFixture.h"
#include "platform/core/Transform.h"

namespace toolkit::testing {
namespace {

using UIScreenTransitionTest = ScreenTest;

// The fade's default ease, quadratic out, over 0.3 s.
float FadeIn(float seconds) {
  const float u = 1.0f - seconds / UIScreen::kFadeSeconds;
  return 1.0f - u * u;
}

TEST_F(UIScreenTransitionTest, AShowFadesInOverAThirdOfASecondWhileTheNodePops) {
  UIScreenManager::PushScreen(a);
  EXPECT_TRUE(Active(a));
  EXPECT_TRUE(a->IsAnimating);
  EXPECT_EQ(a->alpha(), 0.0f);
  struct Frame {
    float at;     // seconds since the push
    float scale;  // of the node
  };
  // Up to 1.1 over 0.075 s (quadratic out), back to 1 over the next 0.075 s (quadratic in).
  const Frame frames[] = {{0.025f, 1.0f + 0.1f * (1.0f - (2.0f / 3) * (2.0f / 3))},
                          {0.075f, 1.1f},
                          {0.125f, 1.1f - 0.1f * (2.0f / 3) * (2.0f / 3)},
                          {0.15f, 1.0f},
                          {0.2f, 1.0f}};
  float now = 0.0f;
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.at);
    Run(f.at - now);
    now = f.at;
    EXPECT_NEAR(a->alpha(), FadeIn(now), 1e-4f);
    EXPECT_NEAR(a->transform().localScale().x, f.scale, 1e-4f);
  }
  Run(0.1f);
  EXPECT_EQ(a->alpha(), 1.0f);
  EXPECT_FALSE(a->IsAnimating);
  EXPECT_TRUE(Active(a));
}

TEST_F(UIScreenTransitionTest, APopReturnsToTheScaleTheNodeHadAndPeaksRelativeToUnitScale) {
  a->transform().SetLocalScale({2, 2, 2});
  UIScreenManager::PushScreen(a);
  Run(0.075f);
  EXPECT_NEAR(a->transform().localScale().x, 1.1f, 1e-4f);
  Run(0.075f);
  EXPECT_NEAR(a->transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(UIScreenTransitionTest, AHiddenScreenStaysActiveForItsFadeAndIsThenDeactivated) {
  UIScreenManager::PushScreen(a);
  Run(0.1f, 4);
  UIScreenManager::PopScreen();
  EXPECT_EQ(a->alpha(), 1.0f);
  Run(0.15f);
  EXPECT_TRUE(Active(a));
  EXPECT_NEAR(a->alpha(), 1.0f - FadeIn(0.15f), 1e-4f);
  Run(0.15f);
  EXPECT_FALSE(Active(a));
  EXPECT_EQ(a->alpha(), 0.0f);
}

// Stopping a fade-out brings it to its end at once: the hidden screen goes, and
// nothing is left tweening its group or its scale.
TEST_F(UIScreenTransitionTest, StoppingATransitionCompletesItAtOnce) {
  a->transform().SetLocalScale({2, 2, 2});
  UIScreenManager::PushScreen(a);
  Run(0.1f, 4);
  UIScreenManager::PopScreen();
  Run(0.05f);
  ASSERT_TRUE(a->IsAnimating);
  a->StopAnimatedTransition();
  EXPECT_FALSE(a->IsAnimating);
  EXPECT_FALSE(Active(a));
  EXPECT_EQ(a->alpha(), 0.0f);
  EXPECT_FALSE(a->groupTweening());
  EXPECT_NEAR(a->transform().localScale().x, 2.0f, 1e-4f);
  Run(0.3f);
  EXPECT_FALSE(Active(a));
  EXPECT_EQ(a->alpha(), 0.0f);
}

TEST_F(UIScreenTransitionTest, AScreenPoppedDuringItsFadeInGetsNoFadeOutAndGoesWhenItEnds) {
  UIScreenManager::PushScreen(a);
  Run(0.1f);
  UIScreenManager::PopScreen();
  Run(0.1f);
  EXPECT_NEAR(a->alpha(), FadeIn(0.2f), 1e-4f);  // still rising
  EXPECT_TRUE(Active(a));
  Run(0.1f);
  EXPECT_FALSE(Active(a));
}

TEST_F(UIScreenTransitionTest, PushingAScreenDuringItsFadeOutEndsTheFadeOutFirst) {
  UIScreenManager::PushScreen(a);
  Run(0.1f, 4);
  UIScreenManager::PopScreen();
  Run(0.15f);  // half way out
  UIScreenManager::PushScreen(a);
  EXPECT_TRUE(Active(a));
  EXPECT_EQ(a->alpha(), 0.0f);
  // One fade drives the group: the alpha only rises from here, and nothing
  // deactivates the screen when the old fade would have ended.
  float last = 0.0f;
  for (int i = 0; i < 5; ++i) {
    Run(0.05f);
    EXPECT_GE(a->alpha(), last);
    last = a->alpha();
    EXPECT_TRUE(Active(a));
  }
  Run(0.1f);
  EXPECT_EQ(a->alpha(), 1.0f);
  EXPECT_TRUE(Active(a));
  EXPECT_FALSE(a->IsAnimating);
  EXPECT_FALSE(a->groupTweening());
  EXPECT_NEAR(a->transform().localScale().x, 1.0f, 1e-4f);  // the interrupted pop did not stick
}

TEST_F(UIScreenTransitionTest, AScreenThatGetsTheFocusDuringItsFadeOutIsFullyVisible) {
  // A stands twice: popping the upper A fades it out, popping B gives the lower A the focus.
  UIScreenManager::PushScreen(a);
  UIScreenManager::PushScreen(b);
  Run(0.1f, 4);
  UIScreenManager::PushScreen(a);
  Run(0.1f, 4);
  UIScreenManager::PopScreen();
  Run(0.1f);
  UIScreenManager::PopScreen();
  EXPECT_EQ(UIScreenManager::CurrentScreen(), a);
  EXPECT_EQ(a->alpha(), 1.0f);
  EXPECT_FALSE(a->IsAnimating);
  Run(0.1f, 4);
  EXPECT_TRUE(Active(a));
  EXPECT_EQ(a->alpha(), 1.0f);
  EXPECT_FALSE(Active(b));
}

TEST_F(UIScreenTransitionTest, ShowAndHideWithoutAnimationSwitchAtOnce) {
  a->Show(false);
  EXPECT_TRUE(Active(a));
  EXPECT_TRUE(a->IsShown);
  EXPECT_FALSE(a->IsAnimating);
  a->Hide(false);
  EXPECT_FALSE(Active(a));
  EXPECT_THAT(Journal(), ::testing::ElementsAre("A:show", "A:hide"));
}

TEST_F(UIScreenTransitionTest, ATransitionAskedForWhileOneRunsIsIgnored) {
  a->Show(true);
  Run(0.1f);
  a->Show(true);  // not through the manager: IsAnimating still set
  EXPECT_NEAR(a->alpha(), FadeIn(0.1f), 1e-4f);
  Run(0.2f);
  EXPECT_EQ(a->alpha(), 1.0f);
}

TEST_F(UIScreenTransitionTest, ADestroyedScreensFadeEndsQuietly) {
  UIScreenManager::PushScreen(a);
  Run(0.1f);
  runtime.Destroy(a->gameObject());
  Run(0.1f, 4);
  EXPECT_EQ(platform::TweenManager::Of(runtime).activeCount(), 0u);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace toolkit::testing
