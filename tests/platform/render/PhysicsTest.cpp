#include "platform/render/Physics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace platform::testing {
namespace {

// Three objects along +z: a unit box at z = 5, a box turned 45 degrees and
// stretched at z = 10 (x = 2), and a quad mesh at z = 15, facing -z.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    near_ = &Box("Near", {0, 0, 5});
    GameObject& turned = Box("Turned", {2, 0, 10});
    turned.transform().SetLocalEulerAngles({0, 45, 0});
    turned.transform().SetLocalScale({2, 1, 1});
    quad_ = &runtime.CreateGameObject("Quad");
    quad_->transform().SetLocalPosition({0, 0, 15});
    quad_->transform().SetLocalScale({4, 4, 1});
    quad_->AddComponent<MeshRenderer>().SetMesh("Quad");
    quad_->AddComponent<MeshCollider>();
  }
  GameObject& Box(std::string name, Vector3 position) {
    GameObject& object = runtime.CreateGameObject(std::move(name));
    object.transform().SetLocalPosition(position);
    object.AddComponent<BoxCollider>();
    return object;
  }
  std::string HitName(const Ray& ray, float maxDistance = Physics::kInfinity,
                      std::uint32_t mask = LayerMask::kEverything) {
    const std::optional<RaycastHit> hit = Physics::Raycast(runtime, ray, maxDistance, mask);
    return hit ? hit->gameObject->name() : "";
  }
  Runtime runtime;
  GameObject* near_ = nullptr;
  GameObject* quad_ = nullptr;
};

TEST_F(PhysicsTest, TheNearestColliderOnTheRayIsHit) {
  struct Case {
    Ray ray;
    float maxDistance;
    const char* expected;
  };
  const float inf = Physics::kInfinity;
  const Case cases[] = {
      {{{0, 0, 0}, {0, 0, 1}}, inf, "Near"},         // straight through the near box first
      {{{0, 0.6f, 0}, {0, 0, 1}}, inf, "Quad"},       // over the near box
      {{{0, 2.5f, 0}, {0, 0, 1}}, inf, ""},           // over everything
      {{{0, 1.5f, 0}, {0, 0, 1}}, inf, "Quad"},       // the quad is 4 high
      {{{0, 0, 20}, {0, 0, -1}}, inf, "Quad"},        // from behind: mesh colliders hit both faces
      {{{0, 0, 0}, {0, 0, -1}}, inf, ""},             // away from everything
      {{{0, 0, 0}, {0, 0, 1}}, 4.4f, ""},             // the near box is 4.5 away
      {{{0, 0, 0}, {0, 0, 1}}, 4.5f, "Near"},
      {{{2, 0, 0}, {0, 0, 1}}, inf, "Turned"},
      {{{3.0f, 0, 0}, {0, 0, 1}}, inf, "Turned"},     // turned and stretched, it reaches x = 2 + 1.06
      {{{3.8f, 0, 0}, {0, 0, 1}}, inf, ""},
      {{{-10, 0, 5}, {1, 0, 0}}, inf, "Near"},        // across the scene
      {{{0, 0, 5}, {0, 0, 1}}, inf, "Quad"},          // from inside the near box: it is not hit
      {{{0, 10, 15}, {0, -1, 0}}, inf, ""},           // along the quad's plane
      {{{0, 0, 0}, {0, 0, 2}}, inf, "Near"},          // a direction that is not of unit length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.ray.origin.x << ", " << c.ray.origin.y << ", " << c.ray.origin.z
                                      << " along " << c.ray.direction.x << ", " << c.ray.direction.y << ", "
                                      << c.ray.direction.z);
    EXPECT_EQ(HitName(c.ray, c.maxDistance), c.expected);
  }
}

TEST_F(PhysicsTest, AHitTellsWhereHowFarAndWhichWayTheSurfaceFaces) {
  const auto box = Physics::Raycast(runtime, {{0, 0.25f, 0}, {0, 0, 1}});
  ASSERT_TRUE(box);
  EXPECT_EQ(box->collider.get(), near_->GetComponent<BoxCollider>());
  EXPECT_NEAR(box->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(box->point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(box->point.y, 0.25f, 1e-4f);
  EXPECT_NEAR(box->normal.z, -1.0f, 1e-4f);

  const auto quad = Physics::Raycast(runtime, {{1, 1, 30}, {0, 0, -1}});
  ASSERT_TRUE(quad);
  EXPECT_NEAR(quad->distance, 15.0f, 1e-4f);
  EXPECT_NEAR(quad->normal.z, 1.0f, 1e-4f);  // towards the ray's side

  const auto turned = Physics::Raycast(runtime, {{10, 0, 10}, {-1, 0, 0}});
  ASSERT_TRUE(turned);
  // At z = 10 the ray meets the box's turned +z face.
  EXPECT_NEAR(turned->normal.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(turned->normal.z, 0.7071f, 1e-3f);
}

TEST_F(PhysicsTest, RaycastAllListsEveryHitNearestFirst) {
  const auto hits = Physics::RaycastAll(runtime, {{0, 0, -1}, {0, 0, 1}});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "Near");
  EXPECT_EQ(hits[1].gameObject->name(), "Quad");
  EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(PhysicsTest, LayersInactiveObjectsAndDisabledCollidersAreLeftOut) {
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  near_->SetLayer(8);
  EXPECT_EQ(HitName(ray, Physics::kInfinity, ~LayerMask::Of(8)), "Quad");
  EXPECT_EQ(HitName(ray, Physics::kInfinity, LayerMask::Of(8)), "Near");
  near_->SetActive(false);
  EXPECT_EQ(HitName(ray), "Quad");
  near_->SetActive(true);
  near_->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(HitName(ray), "Quad");
  quad_->GetComponent<MeshCollider>()->SetEnabled(false);
  EXPECT_EQ(HitName(ray), "");
}

TEST_F(PhysicsTest, ColliderShapesFollowTheirObjectAndItsParents) {
  BoxCollider& box = *near_->GetComponent<BoxCollider>();
  box.center = {0, 2, 0};
  EXPECT_EQ(HitName({{0, 0, 0}, {0, 0, 1}}), "Quad");
  EXPECT_EQ(HitName({{0, 2, 0}, {0, 0, 1}}), "Near");
  GameObject& parent = runtime.CreateGameObject("Parent");
  near_->transform().SetParent(&parent.transform(), false);
  parent.transform().SetLocalPosition({0, -2, 0});
  EXPECT_EQ(HitName({{0, 0, 0}, {0, 0, 1}}), "Near");
  parent.transform().SetLocalScale({1, 3, 1});  // the centre moves to y = -2 + 6
  EXPECT_EQ(HitName({{0, 4, 0}, {0, 0, 1}}), "Near");
}

TEST_F(PhysicsTest, AMeshColliderWithoutAModelHitsNothing) {
  quad_->GetComponent<MeshRenderer>()->SetMesh("");
  EXPECT_EQ(HitName({{0, 1.5f, 0}, {0, 0, 1}}), "");
  quad_->GetComponent<MeshCollider>()->mesh = "Cube";  // its own shape, not the renderer's
  EXPECT_EQ(HitName({{-1.5f, 0, 0}, {0, 0, 1}}), "Quad");
  EXPECT_EQ(HitName({{0, 1.5f, 0}, {0, 0, 1}}), "Quad");
}

}  // namespace
}  // namespace platform::testing
