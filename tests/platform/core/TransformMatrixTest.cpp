// The cached world matrix against the pose computed directly: it must follow
// every change of the node's or an ancestor's pose, and of the parent.
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "platform/core/Runtime.h"

namespace platform {
namespace {

void ExpectSame(const Transform& node, Vector3 local) {
  const glm::vec4 p = node.localToWorldMatrix() * glm::vec4(local.x, local.y, local.z, 1.0f);
  const Vector3 expected = node.TransformPoint(local);
  EXPECT_NEAR(p.x, expected.x, 1e-4f);
  EXPECT_NEAR(p.y, expected.y, 1e-4f);
  EXPECT_NEAR(p.z, expected.z, 1e-4f);
}

TEST(TransformMatrixTest, TheCachedMatrixFollowsEveryChangeAbove) {
  Runtime runtime;
  GameObject& root = runtime.CreateGameObject("Root");
  GameObject& child = runtime.CreateGameObject("Child", &root.transform());
  GameObject& leaf = runtime.CreateGameObject("Leaf", &child.transform());
  Transform& a = root.transform();
  Transform& b = child.transform();
  Transform& c = leaf.transform();
  b.SetLocalPosition({1, 2, 3});
  c.SetLocalPosition({0, 0, 1});
  ExpectSame(c, {1, 1, 1});  // computed and cached

  a.SetLocalPosition({10, 0, 0});  // the grandparent moves: the leaf's cache is stale
  ExpectSame(c, {1, 1, 1});
  a.SetLocalEulerAngles({0, 90, 0});
  ExpectSame(c, {1, 1, 1});
  b.SetLocalScale({2, 2, 2});
  ExpectSame(c, {1, 1, 1});
  b.Rotate({0, 0, 30});
  ExpectSame(c, {1, 1, 1});
  b.LookAt({0, 50, 0});
  ExpectSame(c, {1, 1, 1});
  ExpectSame(b, {0, 0, 0});

  GameObject& other = runtime.CreateGameObject("Other");
  other.transform().SetLocalPosition({0, -5, 0});
  c.SetParent(&other.transform(), false);  // a new parent, local pose kept
  ExpectSame(c, {1, 1, 1});
  const glm::vec4 origin = c.localToWorldMatrix() * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(origin.y, -5.0f, 1e-4f);
  EXPECT_NEAR(origin.z, 1.0f, 1e-4f);

  c.SetParent(&b, true);  // back, world pose kept
  EXPECT_NEAR((c.localToWorldMatrix() * glm::vec4(0, 0, 0, 1)).y, -5.0f, 1e-3f);
  ExpectSame(c, {1, 1, 1});
}

}  // namespace
}  // namespace platform
