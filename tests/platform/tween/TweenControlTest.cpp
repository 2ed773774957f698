// Controls of a running tween (pause, rewind, restart), relative and additive
// tweens, full turns, anchored-position tweens and the rotation shake.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Members are initialised in this order, and node and t are references obtained through the ones
// above them, so the order has to stay. Tweens advance only when a test calls runtime.Step.
class TweenControlTest : public ::testing::Test {
 protected:
  Runtime runtime;
  LogCapture log;
  GameObject& node = runtime.CreateGameObject("Node");
  Transform& t = node.transform();
};

// The angle in degrees between two rotations. The absolute value is needed because a quaternion
// and its negative describe the same rotation, and the limit of 1 keeps a rounding error from
// turning acos into NaN. A dot product of about 0.7071 gives 90.
float AngleBetween(Quaternion a, Quaternion b) {
  const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::fmin(1.0f, dot)) / Quaternion::kDegToRad;
}

TEST_F(TweenControlTest, APausedTweenHoldsItsStateUntilPlayedAgain) {
  auto tween = Tweens::LocalMoveX(t, 1.0f, 1.0f);
  tween->SetEase(Ease::Linear);
  runtime.Step(0.25f);
  tween->Pause();
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.25f);
  EXPECT_TRUE(tween->isActive());
  tween->Play();
  // Continues from 0.25 to 0.75, so the half second spent paused is not made up.
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.75f);
}

TEST_F(TweenControlTest, RewindGoesBackBeforeTheDelayAndPauses) {
  auto tween = Tweens::LocalMoveX(t, 1.0f, 1.0f);
  tween->SetEase(Ease::Linear).SetDelay(0.5f);
  runtime.Step(1.0f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f);
  // Returns how many tweens on this transform were rewound.
  EXPECT_EQ(Tweens::Rewind(t), 1);
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
  EXPECT_TRUE(tween->isPaused());
  EXPECT_DOUBLE_EQ(tween->elapsed(), 0.0);
  // Long enough to pass the delay and reach half way, had the rewind not left the tween paused.
  runtime.Step(1.0f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
}

TEST_F(TweenControlTest, RestartRunsTheDelayAndTheWholeTweenAgain) {
  auto tween = Tweens::LocalMoveX(t, 1.0f, 1.0f);
  tween->SetEase(Ease::Linear).SetDelay(0.5f);
  runtime.Step(1.25f);
  // Puts the start value back at once and keeps running, so no Play is needed, unlike after
  // Rewind.
  tween->Restart();
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
  runtime.Step(0.5f);  // the delay again
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f);
  runtime.Step(1.0f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
  EXPECT_TRUE(tween->isKilled());  // completed and dropped as usual
}

TEST_F(TweenControlTest, ARewoundSequenceShowsItsFirstChildsStart) {
  auto sequence = Tweens::NewSequence(runtime);
  // The target is what lets Rewind(t) find the sequence.
  sequence->SetTarget(t);
  // SetEase returns a reference, so the shared pointer that Append needs is fetched again. The
  // children are appended before the runtime steps, because a started tween would be refused.
  sequence->Append(Tweens::LocalMoveX(t, 1.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this())
      .Append(Tweens::LocalMoveX(t, 3.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this());
  runtime.Step(0.75f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
  Tweens::Rewind(t);
  // The second child's start is 1 and the first child's is 0. The first has to be restored last,
  // or 1 would remain.
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
}

TEST_F(TweenControlTest, ARelativeTweenEndsAtItsStartPlusTheOffset) {
  t.SetLocalPosition({2.0f, 0.0f, 0.0f});
  auto tween = Tweens::LocalMove(t, {1.0f, -1.0f, 0.0f}, 1.0f);
  tween->SetRelative();
  t.SetLocalPosition({5.0f, 5.0f, 0.0f});  // read when it begins, not now
  // Runs past the end in one step. The offset is added to the position found at the start: 5 + 1
  // and 5 - 1.
  runtime.Step(2.0f);
  EXPECT_EQ(t.localPosition(), (Vector3{6.0f, 4.0f, 0.0f}));
}

TEST_F(TweenControlTest, AdditiveMovesOnOneNodeAddUp) {
  t.SetPosition({1.0f, 1.0f, 1.0f});
  // Each tween adds only its progress since the previous step. If they wrote absolute positions,
  // the later one would wipe out the other's movement.
  Tweens::MoveBy(t, {10.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::OutExpo);
  Tweens::MoveBy(t, {0.0f, 4.0f, 0.0f}, 1.0f)->SetEase(Ease::InCubic);
  runtime.Step(0.3f);
  // The first move ends at 0.5, inside this step, and must still contribute its full 10.
  runtime.Step(0.7f);
  EXPECT_EQ(t.position(), (Vector3{11.0f, 5.0f, 1.0f}));
}

TEST_F(TweenControlTest, AdditiveMovesEndExactlyAtTheirSum) {
  const Vector3 start{100.0f, 100.0f, 0.0f};
  const Vector3 end{960.0f, 540.0f, 0.0f};
  const Vector3 v{30.0f, -50.0f, 12.0f};
  t.SetPosition(start);
  Tweens::MoveBy(t, v, 0.45f)->SetEase(Ease::OutExpo);
  Tweens::MoveBy(t, v, 1.05f)->SetEase(Ease::Linear);
  // The third offset is what the other two leave over: 860 - 60 = 800 in x, 440 + 100 = 540 in y
  // and -24 in z.
  Tweens::MoveBy(t, end - start - v * 2.0f, 1.05f)->SetEase(Ease::InCubic);
  // 70 frames make about 1.17 seconds, past the longest duration of 1.05. Rounding from the many
  // small additions is why the result is compared with a tolerance.
  for (int i = 0; i < 70; ++i) runtime.Step(1.0f / 60.0f);
  EXPECT_NEAR(t.position().x, end.x, 1e-3f);
  EXPECT_NEAR(t.position().y, end.y, 1e-3f);
  EXPECT_NEAR(t.position().z, end.z, 1e-3f);
}

TEST_F(TweenControlTest, RotateByTurnsTheWholeWayRound) {
  // Two full turns end in the same orientation they began in, so interpolating between start and
  // end rotations would not move at all. The angle itself has to be animated.
  auto tween = Tweens::LocalRotateBy(t, {0.0f, 720.0f, 0.0f}, 1.0f);
  tween->SetEase(Ease::Linear);
  runtime.Step(0.125f);  // 90 degrees
  EXPECT_NEAR(AngleBetween(t.localRotation(), Quaternion::Euler({0.0f, 90.0f, 0.0f})), 0.0f, 0.05f);
  // 0.625 of 720 is 450 degrees, which looks the same as 90.
  runtime.Step(0.5f);  // 450 degrees: past a full turn
  EXPECT_NEAR(AngleBetween(t.localRotation(), Quaternion::Euler({0.0f, 90.0f, 0.0f})), 0.0f, 0.05f);
  runtime.Step(0.25f);  // 630
  EXPECT_NEAR(AngleBetween(t.localRotation(), Quaternion::Euler({0.0f, 270.0f, 0.0f})), 0.0f, 0.05f);
}

TEST_F(TweenControlTest, AnchorPosXMovesOnlyX) {
  auto& rect = node.AddComponent<RectTransform>();
  rect.anchoredPosition = {5.0f, 7.0f};
  Tweens::AnchorPosX(rect, 25.0f, 1.0f)->SetEase(Ease::Linear);
  runtime.Step(0.5f);
  EXPECT_EQ(rect.anchoredPosition, (Vector2{15.0f, 7.0f}));
}

TEST_F(TweenControlTest, AShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  const Quaternion rest = Quaternion::Euler({0.0f, 30.0f, 0.0f});
  t.SetLocalRotation(rest);
  auto tween = Tweens::ShakeRotation(t, 1.0f, {20.0f, 20.0f, 20.0f}, 10);
  // The cast relies on ShakeRotation having created a ShakeTween, as the points are not part of
  // the general tween.
  const auto& points = static_cast<ShakeTween&>(*tween).points();
  ASSERT_EQ(points.size(), 10u);
  // A final offset of zero is what brings the node back to its resting rotation.
  EXPECT_EQ(points.back(), Vector3::Zero());
  // Fading out: every point is weaker than the one before.
  for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i].Length(), points[i - 1].Length() + 1e-4f);
  float largest = 0.0f;
  // 59 frames stop just short of the full second, so the shake is sampled only while it runs. The
  // 0.1 step afterwards carries it over the end.
  for (int i = 0; i < 59; ++i) {
    runtime.Step(1.0f / 60.0f);
    largest = std::fmax(largest, AngleBetween(t.localRotation(), rest));
  }
  EXPECT_GT(largest, 5.0f);
  EXPECT_LT(largest, 60.0f);  // 20 degrees on each of three axes at most
  runtime.Step(0.1f);
  EXPECT_NEAR(AngleBetween(t.localRotation(), rest), 0.0f, 0.05f);
  // A finished tween is dropped, so the transform no longer counts as tweening.
  EXPECT_FALSE(Tweens::IsTweening(t));
}

}  // namespace
}  // namespace platform
