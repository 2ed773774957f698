/*
 * Checks how a camera's screen points map onto the ground plane at height 0 and back again, and
 * which control is published for static access. Each test places one or more cameras in its own
 * runtime and compares the results with points worked out by hand. The pointer reader is static
 * state shared beyond the test, so whoever replaces it must also restore it.
 */
#include "toolkit/util/CameraControl.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "toolkit/util/PointerInput.h"

namespace toolkit {
namespace {

using platform::Vector3;

class CameraControlTest : public ::testing::Test {
 protected:
  // A camera at `position` turned by `degrees`; its CameraControl created.
  CameraControl& Place(Vector3 position, Vector3 degrees) {
    // Each call adds another camera and leaves the earlier ones alive, so a test can compare
    // several controls. The camera component goes on before the control, and the step lets the
    // control start up before it is returned.
    platform::GameObject& object = runtime_.CreateGameObject("Main Camera");
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(degrees);
    object.AddComponent<platform::Camera>();
    CameraControl& control = object.AddComponent<CameraControl>();
    runtime_.Step(0.016f);
    return control;
  }
  static void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
  }

  platform::Runtime runtime_;
};

TEST_F(CameraControlTest, ScreenPointsLandOnTheGround) {
  // From height 10, a 45 degree downward view moves 10 forward while falling 10: z goes from -10
  // to 0, so the centre ray lands on the origin.
  CameraControl& control = Place({0, 10, -10}, {45, 0, 0});  // looking down at the origin
  ASSERT_EQ(CameraControl::Instance(), &control);
  ASSERT_NE(CameraControl::Camera(), nullptr);
  ExpectNear(control.ScreenToWorld_Center(), {0, 0, 0});
  const Vector3 screen = CameraControl::WorldToScreen({2, 0, 3});
  // A positive depth means the point is in front of the camera. Behind it, the way back through
  // ScreenToWorld would have no meaning.
  EXPECT_GT(screen.z, 0.0f);
  ExpectNear(control.ScreenToWorld(screen), {2, 0, 3});
  const Vector3 viewport = CameraControl::WorldToScreenNormalised({0, 0, 0});
  EXPECT_NEAR(viewport.x, 0.5f, 1e-4f);
  EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);

  // The reader holds a reference to the local screen point, so it must not outlive this test. The
  // empty reader set below removes it before the function returns.
  PointerInput::SetReader([&] { return PointerInput::State{false, false, {screen.x, screen.y}}; });
  ExpectNear(control.ScreenToWorld_MousePos(), {2, 0, 3});
  PointerInput::SetReader({});
}

TEST_F(CameraControlTest, ARayThatMissesTheGroundGivesZero) {
  struct Case {
    Vector3 position, degrees;
    const char* what;
  } cases[] = {
      {{0, 1, -10}, {0, 0, 0}, "level with the ground"},
      {{0, 10, -10}, {-30, 0, 0}, "looking up"},
      {{0, -5, 0}, {45, 0, 0}, "below the ground, looking further down"},
  };
  for (const auto& c : cases) {
    CameraControl& control = Place(c.position, c.degrees);
    // Compared exactly, because zero is the answer for a miss and not a computed point. It equals
    // a true hit on the origin, so callers cannot tell the two apart by value. The third case
    // starts at height -5 and moves further down, so the plane lies behind the ray.
    EXPECT_EQ(control.ScreenToWorld_Center(), Vector3::Zero()) << c.what;
  }
  EXPECT_EQ(CameraControl::GroundPoint({{0, 2, 0}, {0, 1, 0}}), Vector3::Zero());
  // Starting at height 2 and going straight down, the ray meets the plane after 2 units with x and
  // z unchanged: (1, 2, 3) becomes (1, 0, 3).
  ExpectNear(CameraControl::GroundPoint({{1, 2, 3}, {0, -1, 0}}), {1, 0, 3});
}

TEST_F(CameraControlTest, TheLatestControlIsPublished) {
  Place({0, 10, -10}, {45, 0, 0});
  CameraControl& later = Place({0, 5, -5}, {45, 0, 0});
  EXPECT_EQ(CameraControl::Instance(), &later);
  // The static camera has to switch together with the instance; otherwise conversions would mix
  // one control with another's view.
  EXPECT_EQ(CameraControl::Camera(), later.gameObject().GetComponent<platform::Camera>());
}

}  // namespace
}  // namespace toolkit
