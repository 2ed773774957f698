/*
 * Checks rotations mostly by what they do to direction vectors, because a quaternion and its
 * negative turn everything alike and raw components could differ for equal results. The first
 * tests work on Quaternion values alone: Euler angles, look directions and interpolation. The
 * later ones create objects in a Runtime and check that Transform applies turns in its own frame,
 * in the world's frame and below a turned parent.
 */
#include <gtest/gtest.h>

#include "NearVector.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace platform::testing {
namespace {

constexpr float kTolerance = 1e-4f;

// Two quaternions name the same turn when they move every axis alike.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  // Angle is in degrees, so this allows a twentieth of a degree. Two axes are checked because a
  // leftover turn about a single one would not move it.
  EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f);
  ExpectNear(actual * Vector3::Forward(), expected * Vector3::Forward(), 1e-3f);
  ExpectNear(actual * Vector3::Up(), expected * Vector3::Up(), 1e-3f);
}

TEST(RotationTest, EulerAnglesReadBackWhatEulerMade) {
  // At a pitch of 90 or -90 yaw and roll turn about the same line, so several triples give one
  // rotation. That is why the loop compares rebuilt rotations, not the angles themselves.
  const Vector3 cases[] = {
      {0, 0, 0},       {0, 90, 0},     {30, 45, 60},    {-30, 10, 0}, {0, -90, 0},
      {89, 20, 10},    {90, 30, 0},    {-90, 0, 40},    {10, 200, 300},
  };
  for (Vector3 euler : cases) {
    SCOPED_TRACE(::testing::Message() << euler.x << ", " << euler.y << ", " << euler.z);
    const Quaternion q = Quaternion::Euler(euler);
    const Vector3 back = q.EulerAngles();
    for (float angle : {back.x, back.y, back.z}) {
      EXPECT_GE(angle, 0.0f);
      EXPECT_LT(angle, 360.0f);
    }
    ExpectSameRotation(Quaternion::Euler(back), q);
  }
  // Away from those poles the triple is unique once wrapped into 0 to 360: -90 + 360 = 270.
  ExpectNear(Quaternion::Euler({0, -90, 0}).EulerAngles(), {0, 270, 0}, 1e-3f);
  ExpectNear(Quaternion::Euler({30, 45, 60}).EulerAngles(), {30, 45, 60}, 1e-3f);
}

TEST(RotationTest, AnglesPast360TurnAsFarAsTheirRemainder) {
  // 450 - 360 = 90, yet the half angles 225 and 45 have cosines of opposite sign, so the two
  // quaternions are negatives of each other.
  ExpectSameRotation(Quaternion::Euler({0, 450, 0}), Quaternion::Euler({0, 90, 0}));
  ExpectSameRotation(Quaternion::Euler({-720, 0, 0}), Quaternion::Identity());
  ExpectSameRotation(Quaternion::Euler({0, 0, 540}), Quaternion::Euler({0, 0, 180}));
}

TEST(RotationTest, LookRotationPointsForwardAtTheDirection) {
  // The last two directions are parallel to up, where the cross product with up is zero and gives
  // no right axis. Several are not of unit length.
  const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {3, 4, 5}, {0, 1, 0}, {0, -2, 0}};
  for (Vector3 direction : directions) {
    SCOPED_TRACE(::testing::Message() << direction.x << ", " << direction.y << ", " << direction.z);
    const Quaternion q = Quaternion::LookRotation(direction);
    ExpectNear(q * Vector3::Forward(), direction.Normalized(), 1e-4f);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f);
  }
  // Level directions keep the object upright.
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Up(), Vector3::Up(), kTolerance);
  ExpectSameRotation(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler({0, 90, 0}));
  ExpectSameRotation(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
}

TEST(RotationTest, SlerpAndAngle) {
  const Quaternion quarter = Quaternion::Euler({0, 90, 0});
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), quarter), 90.0f, 1e-3f);
  ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), quarter, 0.5f), Quaternion::Euler({0, 45, 0}));
  ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), quarter, 2.0f), quarter);  // clamped
  // The shorter way: -q is the same orientation as q.
  const Quaternion negated{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
  // Without the sign flip the path would run 270 degrees the other way and its middle would be a
  // yaw of -135.
  ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f), Quaternion::Euler({0, 45, 0}));
}

TEST(RotationTest, RotateInOwnFrameDiffersFromWorldFrame) {
  Runtime runtime;
  Transform& self = runtime.CreateGameObject("Self").transform();
  Transform& world = runtime.CreateGameObject("World").transform();
  for (Transform* node : {&self, &world}) node->SetLocalEulerAngles({0, 90, 0});  // forward is +x
  self.Rotate({-90, 0, 0}, Space::Self);    // pitch up about its own right axis (-z)
  world.Rotate({-90, 0, 0}, Space::World);  // about the world's x axis, its forward
  // Each turn leaves its own axis in place: the self turn keeps right at -z, the world turn keeps
  // forward at +x and tips up over to -z.
  ExpectNear(self.forward(), {0, 1, 0}, kTolerance);
  ExpectNear(world.forward(), {1, 0, 0}, kTolerance);
  ExpectNear(world.up(), {0, 0, -1}, kTolerance);
  ExpectNear(self.right(), {0, 0, -1}, kTolerance);
}

TEST(RotationTest, RotateUnderARotatedParentUsesTheWorldFrame) {
  Runtime runtime;
  Transform& parent = runtime.CreateGameObject("Parent").transform();
  Transform& child = runtime.CreateGameObject("Child", &parent).transform();
  parent.SetLocalEulerAngles({0, 0, 90});
  child.Rotate({0, 90, 0}, Space::World);
  // A world turn multiplies on the left of the child's world rotation, which was the parent's
  // alone. A self turn would give the product in the other order.
  ExpectSameRotation(child.rotation(), Quaternion::Euler({0, 90, 0}) * Quaternion::Euler({0, 0, 90}));
}

TEST(RotationTest, LookAtFacesTheTarget) {
  Runtime runtime;
  Transform& parent = runtime.CreateGameObject("Parent").transform();
  Transform& piece = runtime.CreateGameObject("Piece", &parent).transform();
  parent.SetLocalEulerAngles({0, 30, 0});
  parent.SetLocalPosition({1, 0, 1});
  // The target is a world position: the piece stands at (1, 0, 1), so it looks along (4, 0, 0) and
  // the parent's 30 degrees must be cancelled in its local rotation.
  piece.LookAt({5, 0, 1});
  ExpectNear(piece.forward(), {1, 0, 0}, kTolerance);
  const Quaternion before = piece.rotation();
  piece.LookAt(piece.position());  // no direction: unchanged
  EXPECT_EQ(piece.rotation(), before);
}

}  // namespace
}  // namespace platform::testing
