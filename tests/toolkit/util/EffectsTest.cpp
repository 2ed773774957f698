// The small effects on the manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Keyboard.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "toolkit/util/Animation_DeactivateOnComplete.h"
#include "toolkit/util/ContinuousRotation.h"
#include "toolkit/util/OscillatorFade.h"
#include "toolkit/util/OscillatorSine.h"
#include "toolkit/util/RemoveTestArt.h"
#include "toolkit/util/SpriteBurst.h"
#include "toolkit/util/fadein.h"
#include "toolkit/util/screenshot.h"

namespace toolkit {
namespace {

// Each test gets a fresh runtime whose clock moves only through Step. The runtime must be declared
// before object, which is created from it. Components are added and set up first, then Step(0)
// starts them without any time passing.
class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() { runtime.SetFixedDeltaTime(0.02f); }
  platform::Runtime runtime;
  platform::LogCapture log;
  platform::GameObject& object = runtime.CreateGameObject("Effect");
};

TEST_F(EffectsTest, FadeinShowsTheBackgroundOverOneSecond) {
  auto& image = object.AddComponent<platform::Image>();
  object.AddComponent<fadein>().backgroundImage = &image;
  runtime.Step(0.0f);  // starts: alpha 0
  EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
  runtime.Step(0.5f);
  EXPECT_NEAR(image.alpha(), 0.5f, 1e-5f);
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(image.alpha(), 1.0f);
}

TEST_F(EffectsTest, OscillatorFadePulsesBackAndForthAfterATenth) {
  auto& sprite = object.AddComponent<platform::SpriteRenderer>();
  // Only the alpha of this colour is taken over by the pulse: 0.9 becomes AlphaStart, while red
  // stays 0.2.
  sprite.color = {0.2f, 0.4f, 0.6f, 0.9f};
  auto& pulse = object.AddComponent<OscillatorFade>();
  pulse.AlphaStart = 1.0f;
  pulse.AlphaEnd = 0.2f;
  runtime.Step(0.0f);
  EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);
  EXPECT_FLOAT_EQ(sprite.color.r, 0.2f);
  runtime.Step(0.1f);  // the delay
  runtime.Step(1.0f);  // one way
  EXPECT_NEAR(sprite.color.a, 0.2f, 1e-4f);
  runtime.Step(1.0f);  // and back
  EXPECT_NEAR(sprite.color.a, 1.0f, 1e-4f);
  // A further half second finds the alpha falling again, so the pulse repeats rather than ending
  // after one round trip.
  runtime.Step(0.5f);
  EXPECT_LT(sprite.color.a, 1.0f);
}

// Both alphas are left at their defaults here, and equal values of 1 mean no tween is made at all.
// Changing the fields later takes effect through Reset, which also drops a running tween.
TEST_F(EffectsTest, OscillatorFadeWithBothAlphasOneDoesNotPulseAndResetStopsARunningPulse) {
  auto& sprite = object.AddComponent<platform::SpriteRenderer>();
  auto& pulse = object.AddComponent<OscillatorFade>();
  runtime.Step(0.0f);
  EXPECT_EQ(pulse.CurrentTween, nullptr);
  pulse.AlphaStart = 0.0f;
  pulse.Reset();
  // 0.1 s of delay and 0.5 s of the one-second fade put the alpha strictly between the two ends.
  runtime.Step(0.6f);
  EXPECT_GT(sprite.color.a, 0.0f);
  EXPECT_LT(sprite.color.a, 1.0f);
  pulse.AlphaStart = 1.0f;
  pulse.Reset();
  // Read after Reset, so the check is that nothing moves the alpha from here on, not which value
  // Reset leaves behind.
  const float held = sprite.color.a;
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(sprite.color.a, held);
  EXPECT_FALSE(platform::Tweens::IsTweening(sprite));
}

// The component moves its child, not its own object, so the child is created before the first
// step.
TEST_F(EffectsTest, OscillatorSineKeepsTheChildWithinItsAmplitude) {
  platform::GameObject& child = runtime.CreateGameObject("Bob", &object.transform());
  auto& sine = object.AddComponent<OscillatorSine>();
  sine.OneCycleDuration = 2.0f;
  sine.Amplitude = 0.5f;
  runtime.Step(0.0f);
  // Only the range of the starting Timer is checked, since the cycle may begin at any point.
  EXPECT_GE(sine.Timer, 0.0f);
  EXPECT_LE(sine.Timer, 2.0f);
  // Both start outside the expected range on the wrong side, so the first sample replaces them.
  float low = 1.0f;
  float high = -1.0f;
  // 200 steps of 0.02 s make 4 s, two full cycles, so both extremes are reached wherever the Timer
  // began.
  for (int i = 0; i < 200; ++i) {
    runtime.Step(0.02f);
    const platform::Vector3 p = child.transform().localPosition();
    EXPECT_EQ(p.x, 0.0f);
    low = std::fmin(low, p.y);
    high = std::fmax(high, p.y);
    ASSERT_LE(sine.Timer, 2.0f);
  }
  EXPECT_GE(low, -0.5f);
  EXPECT_LE(high, 0.5f);
  EXPECT_LT(low, -0.45f);
  EXPECT_GT(high, 0.45f);
}

// RotationSpeed is in degrees per fixed step, not per second: 30 steps of 3 give 90. Each
// Step(0.02f) matches the fixture's fixed delta and so runs one fixed step. The sign of y is left
// open, so the test does not pin the direction of the turn.
TEST_F(EffectsTest, ContinuousRotationTurnsAboutForwardEachFixedStep) {
  object.AddComponent<ContinuousRotation>().RotationSpeed = 3.0f;
  runtime.Step(0.0f);
  for (int i = 0; i < 30; ++i) runtime.Step(0.02f);  // 30 steps: 90 degrees
  const platform::Vector3 right = object.transform().localRotation() * platform::Vector3{1.0f, 0.0f, 0.0f};
  EXPECT_NEAR(right.x, 0.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(right.y), 1.0f, 1e-4f);
  EXPECT_NEAR(right.z, 0.0f, 1e-4f);
}

TEST_F(EffectsTest, TestArtRemovesItselfAndAnimationsCanSwitchAnObjectOff) {
  // The Ref reads null once the object is destroyed. A plain pointer would dangle and could not be
  // checked after the step.
  platform::Ref<platform::GameObject> art(&runtime.CreateGameObject("Art"));
  art->AddComponent<RemoveTestArt>();
  object.AddComponent<Animation_DeactivateOnComplete>();
  runtime.Step(0.0f);
  EXPECT_EQ(art.get(), nullptr);
  object.SendMessage("Deactivate");
  EXPECT_FALSE(object.activeSelf());
}

TEST_F(EffectsTest, AClipsLastEventSwitchesItsObjectOff) {
  object.AddComponent<Animation_DeactivateOnComplete>();
  platform::AnimationClip clip;
  clip.name = "Burst";
  clip.length = 0.6f;
  // The event sits on the clip's very last moment. The second step goes from 0.5 to 0.65 s, past
  // the end, and the event must still fire.
  clip.events.push_back({0.6f, "Deactivate", std::nullopt});
  auto& animation = object.AddComponent<platform::Animation>();
  animation.clips = {clip};
  animation.Play();
  runtime.Step(0.5f);
  EXPECT_TRUE(object.activeSelf());
  runtime.Step(0.15f);
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(EffectsTest, TheScreenshotKeyWithoutAWindowLogsOneLineAndWritesNothing) {
  object.AddComponent<screenshot>();
  const auto folder = std::filesystem::temp_directory_path() / "effects-test-screenshot";
  // Clears what an earlier run may have left, or the final check that the folder does not exist
  // could fail for no reason.
  std::filesystem::remove_all(folder);
  platform::ScreenCapture::Of(runtime).SetFolder(folder);
  runtime.Step(0.016f);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  // The key stays down after Press, so the second step sees it held. The count of one error shows
  // that only the change to down triggers a capture.
  platform::Keyboard::Of(runtime).Press("Space");
  runtime.Step(0.016f);
  runtime.Step(0.016f);  // held, not down again
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("ScreenCapture: no window to capture " + (folder / "screenshot.png").string()));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(EffectsTest, SpriteBurstFliesOutFallsAndFades) {
  object.transform().SetPosition({2, 1, 0});
  auto& burst = object.AddComponent<SpriteBurst>();
  burst.Count = 8;
  burst.Color = {1, 0.5f, 0, 0.8f};
  runtime.Step(0.0f);
  const auto particles = burst.Particles();
  ASSERT_EQ(particles.size(), 8u);
  for (const platform::SpriteRenderer* p : particles) {
    EXPECT_TRUE(p->billboard);
    // The world position equals the object's own, so all the particles start at its centre. The
    // later checks use local positions and measure the flight from there.
    EXPECT_EQ(p->transform().position(), (platform::Vector3{2, 1, 0}));
  }
  std::vector<float> heights;
  for (int i = 0; i < 8; ++i) {
    runtime.Step(0.05f);
    heights.push_back(particles[0]->transform().localPosition().y);
  }
  // Out from the middle, each its own way, up first and then coming down.
  float spreadX = 0, spreadZ = 0;
  for (const platform::SpriteRenderer* p : particles) {
    const platform::Vector3 at = p->transform().localPosition();
    EXPECT_GT(std::hypot(at.x, at.z), 0.3f);
    spreadX += std::abs(at.x);
    spreadZ += std::abs(at.z);
    // Eight steps of 0.05 s are 0.4 s, half of a 0.8 s lifetime, so the starting alpha of 0.8 has
    // faded to 0.4.
    EXPECT_NEAR(p->color.a, 0.8f * 0.5f, 1e-4f);  // half the lifetime gone
  }
  // Summed over both axes, so a burst that flew out along a single line would fail.
  EXPECT_GT(spreadX, 1.0f);
  EXPECT_GT(spreadZ, 1.0f);
  EXPECT_GT(heights[0], 0.0f);
  EXPECT_LT(heights.back() - heights[6], heights[1] - heights[0]);  // slowing: gravity
  // Nine more steps bring the time to 0.85 s, past the lifetime. The particles are switched off
  // rather than destroyed, which keeps the pointers taken at the start usable.
  for (int i = 0; i < 9; ++i) runtime.Step(0.05f);
  for (const platform::SpriteRenderer* p : particles) EXPECT_FALSE(p->gameObject().activeSelf());
}

}  // namespace
}  // namespace toolkit
