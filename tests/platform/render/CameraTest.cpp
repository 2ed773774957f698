#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "tests/platform/core/NearVector.h"

namespace platform::testing {
namespace {

constexpr float kTolerance = 1e-3f;

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(Vector3 position, Vector3 euler) {
    GameObject& object = runtime.CreateGameObject("Main Camera");
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(euler);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetScreenSize(1080, 1920);
    return camera;
  }
  Runtime runtime;
};

TEST_F(CameraTest, APointAheadLandsAtTheScreenCentreAtItsDistance) {
  Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  ExpectNear(camera.WorldToScreenPoint({0, 0, 5}), {540, 960, 15}, kTolerance);
  ExpectNear(camera.WorldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 15}, kTolerance);
  // Right and up in the world are right and up on the screen.
  const Vector3 right = camera.WorldToScreenPoint({1, 0, 0});
  const Vector3 up = camera.WorldToScreenPoint({0, 1, 0});
  EXPECT_GT(right.x, 540);
  EXPECT_NEAR(right.y, 960, 1e-3f);
  EXPECT_GT(up.y, 960);
  // The vertical field of view spans the screen's height: tan(30 degrees) * 10 is the top edge.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 5.7735f, 0}).y, 1920, 0.5f);
}

TEST_F(CameraTest, ARayThroughAScreenPointPassesThroughTheWorldPointDrawnThere) {
  // A camera above the board looking down at it, as the match's camera does.
  Camera& camera = MakeCamera({0, 8, -6}, {55, 0, 0});
  const Vector3 points[] = {{0, 0, 0}, {3.5f, 0, 3.5f}, {-3.5f, 0, -3.5f}, {2, 1, -1}};
  for (Vector3 world : points) {
    SCOPED_TRACE(::testing::Message() << world.x << ", " << world.y << ", " << world.z);
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-4f);
    // The world point lies on the ray, at a positive distance.
    const float along = Vector3::Dot(world - ray.origin, ray.direction);
    EXPECT_GT(along, 0.0f);
    ExpectNear(ray.GetPoint(along), world, 2e-3f);
  }
  // The centre ray is the camera's forward, starting on the near plane.
  const Ray centre = camera.ViewportPointToRay({0.5f, 0.5f});
  ExpectNear(centre.direction, camera.transform().forward(), 1e-4f);
  ExpectNear(centre.origin, camera.transform().position() + camera.transform().forward() * camera.nearClipPlane,
             kTolerance);
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSizeSpansHalfTheHeight) {
  Camera& camera = MakeCamera({0, 10, 0}, {90, 0, 0});  // straight down
  camera.orthographic = true;
  camera.orthographicSize = 4;
  for (Vector2 screen : {Vector2{0, 0}, Vector2{1080, 1920}, Vector2{200, 1500}}) {
    ExpectNear(camera.ScreenPointToRay(screen).direction, {0, -1, 0}, 1e-4f);
  }
  // Looking down with up along +z: the top edge of the screen is z = 4, the right edge x = 4 * aspect.
  const Ray top = camera.ScreenPointToRay({540, 1920});
  EXPECT_NEAR(top.origin.z, 4.0f, 1e-3f);
  const Ray right = camera.ScreenPointToRay({1080, 960});
  EXPECT_NEAR(right.origin.x, 4.0f * 1080.0f / 1920.0f, 1e-3f);
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 0}).z, 10.0f, 1e-3f);
}

TEST_F(CameraTest, TheScreenSizeSetsTheAspectAndNeverFallsToZero) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  camera.SetScreenSize(540, 960);
  ExpectNear(camera.WorldToScreenPoint({0, 0, 5}), {270, 480, 5}, kTolerance);
  camera.SetScreenSize(0, -5);
  EXPECT_EQ(camera.pixelWidth(), 1);
  EXPECT_EQ(camera.pixelHeight(), 1);
  EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
}

TEST_F(CameraTest, TheCullingMaskPicksLayers) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_TRUE(camera.Sees(0));
  EXPECT_TRUE(camera.Sees(31));
  camera.cullingMask = LayerMask::Of(5) | LayerMask::Of(8);
  EXPECT_TRUE(camera.Sees(5));
  EXPECT_TRUE(camera.Sees(8));
  EXPECT_FALSE(camera.Sees(0));
  EXPECT_FALSE(camera.Sees(32));
  EXPECT_FALSE(camera.Sees(-1));
}

}  // namespace
}  // namespace platform::testing
