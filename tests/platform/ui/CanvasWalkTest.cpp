// The walk that both draws and hit-tests: canvas order, the scaler, the layout
// with Transform offsets, and masks.
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

namespace platform {
namespace {

constexpr Rect kDisplay{0, 0, 1080, 1920};

// The node's rectangle is in its own units; its matrix turns the centre into display units, which
// the tests compare.
Vector2 Centre(const CanvasNode& node) {
  const glm::vec4 p = node.matrix * glm::vec4(node.rect.center().x, node.rect.center().y, 0, 1);
  return {p.x, p.y};
}

// Returns null when the object was not collected. The pointer leads into `layers`, so it must not
// be used after that vector is replaced or destroyed.
const CanvasNode* NodeOf(const std::vector<CanvasLayer>& layers, const GameObject& object) {
  for (const CanvasLayer& layer : layers) {
    for (const CanvasNode& node : layer.nodes) {
      if (node.object == &object) return &node;
    }
  }
  return nullptr;
}

class CanvasWalkTest : public ::testing::Test {
 protected:
  CanvasWalkTest() { UiComponents::Register(runtime.registry()); }
  // Makes an object with a rectangle and an image, which lets EventSystem::RaycastAll find it as
  // well as the walk.
  GameObject& Box(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject& object = runtime.CreateGameObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    object.AddComponent<Image>();
    return object;
  }
  Runtime runtime;
};

TEST_F(CanvasWalkTest, CanvasesComeBySortOrderAndTheImplicitOneAtZero) {
  GameObject& high = runtime.CreateGameObject("High");
  high.AddComponent<Canvas>().sortingOrder = 3;
  GameObject& loose = runtime.CreateGameObject("Loose");  // under no canvas
  GameObject& low = runtime.CreateGameObject("Low");
  low.AddComponent<Canvas>().sortingOrder = -1;
  GameObject& world = runtime.CreateGameObject("World");
  world.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
  const auto layers = CanvasWalk::Collect(runtime, kDisplay);
  // Four layers come from three canvases, as the loose object gets an implicit one. The
  // world-space canvas comes first, then -1, the implicit 0 and 3, although they were made in
  // another order.
  ASSERT_EQ(layers.size(), 4u);
  EXPECT_TRUE(layers[0].worldSpace);
  EXPECT_EQ(layers[1].nodes.front().object, &low);
  EXPECT_EQ(layers[2].nodes.front().object, &loose);
  EXPECT_EQ(layers[3].nodes.front().object, &high);
}

TEST_F(CanvasWalkTest, TheScalerFitsTheReferenceAndTheTransformMovesAroundThePivot) {
  GameObject& root = runtime.CreateGameObject("Canvas");
  root.AddComponent<Canvas>().referenceResolution = {540, 960};  // half the display: scale 2
  GameObject& box = Box("Box", &root.transform(), {100, 0}, {50, 50});
  auto layers = CanvasWalk::Collect(runtime, kDisplay);
  // The canvas centre is (270, 480) in reference units. Adding the box's 100 and scaling by 2
  // gives (740, 960).
  EXPECT_EQ(Centre(*NodeOf(layers, box)), (Vector2{(270 + 100) * 2.0f, 480 * 2.0f}));

  // The Transform's offset is in canvas units too: 10 up becomes 20 on the display, so the
  // centre's y goes from 960 to 980.
  box.transform().SetLocalPosition({0, 10, 0});
  box.transform().SetLocalScale({2, 2, 1});
  layers = CanvasWalk::Collect(runtime, kDisplay);
  const CanvasNode& node = *NodeOf(layers, box);
  EXPECT_EQ(Centre(node), (Vector2{740, 980}));
  // 50 units scaled twice by the Transform and twice by the scaler: 200 display units wide.
  EXPECT_TRUE(CanvasWalk::Contains(node, {740 + 99, 980}));
  // Half of the 200 units is 100, so 99 to the right of the centre was a hit and 101 is a miss.
  EXPECT_FALSE(CanvasWalk::Contains(node, {740 + 101, 980}));
}

TEST_F(CanvasWalkTest, AMaskClipsItsSubtreeOnly) {
  GameObject& root = runtime.CreateGameObject("Canvas");
  root.AddComponent<Canvas>();
  GameObject& viewport = Box("Viewport", &root.transform(), {0, 0}, {200, 200});
  viewport.AddComponent<Mask>();
  GameObject& inside = Box("Inside", &viewport.transform(), {150, 0}, {200, 200});
  GameObject& beside = Box("Beside", &root.transform(), {150, 0}, {200, 200});
  const auto layers = CanvasWalk::Collect(runtime, kDisplay);
  // The mask clips what lies below it, not the node that carries it.
  EXPECT_FALSE(NodeOf(layers, viewport)->clip.has_value());
  ASSERT_TRUE(NodeOf(layers, inside)->clip.has_value());
  // The viewport is 200 by 200 around the display centre (540, 960), so its lower corner is (440,
  // 860).
  EXPECT_EQ(*NodeOf(layers, inside)->clip, (Rect{440, 860, 200, 200}));
  // The box covers x 590 to 790, so 700 is within its own rectangle, but the clip ends at 640. Its
  // sibling has the same rectangle without a mask above it and is hit.
  EXPECT_FALSE(CanvasWalk::Contains(*NodeOf(layers, inside), {700, 960}));
  EXPECT_TRUE(CanvasWalk::Contains(*NodeOf(layers, beside), {700, 960}));
  EXPECT_EQ(EventSystem::Of(runtime).RaycastAll({700, 960}).front(), &beside);
}

TEST_F(CanvasWalkTest, InactiveObjectsAndTheirSubtreesAreLeftOut) {
  GameObject& root = runtime.CreateGameObject("Canvas");
  root.AddComponent<Canvas>();
  GameObject& panel = Box("Panel", &root.transform(), {0, 0}, {200, 200});
  GameObject& child = Box("Child", &panel.transform(), {0, 0}, {100, 100});
  // The child itself stays active; it must drop out because its parent is inactive.
  panel.SetActive(false);
  const auto layers = CanvasWalk::Collect(runtime, kDisplay);
  EXPECT_EQ(NodeOf(layers, panel), nullptr);
  EXPECT_EQ(NodeOf(layers, child), nullptr);
}

}  // namespace
}  // namespace platform
