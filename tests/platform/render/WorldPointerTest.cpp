/*
 * Checks how pointer events on the canvas reach objects in the 3D world. Over turns a world point
 * into a canvas point, Send passes an event there to the pointer, and the tiles' listeners append
 * a line to a shared list that the tests compare. The cases cover picking by ray, a press that
 * keeps its target until release, handlers on parents, several cameras, and disabled or inactive
 * objects. No window is opened: the camera is simply told its screen size.
 */
#include "platform/render/WorldPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"

namespace platform::testing {
namespace {

// A camera straight above two tiles at x = -2 and x = +2, looking down; the
// camera's screen is half the canvas's size, so canvas points are scaled down.
class WorldPointerTest : public ::testing::Test {
 protected:
  WorldPointerTest() : pointer(runtime) {
    GameObject& cameraObject = runtime.CreateGameObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 10, 0});
    // Turning 90 degrees about x points the camera straight down, with world x still running
    // across the screen.
    cameraObject.transform().SetLocalEulerAngles({90, 0, 0});
    camera = &cameraObject.AddComponent<Camera>();
    camera->SetScreenSize(540, 960);
    left = &Tile("Left", -2);
    right = &Tile("Right", 2);
  }
  GameObject& Tile(const std::string& name, float x) {
    GameObject& tile = runtime.CreateGameObject(name);
    tile.transform().SetLocalPosition({x, 0, 0});
    // Two units wide about its centre, so the left tile covers x from -3 to -1 and the right one 1
    // to 3, both with z from -1 to 1. The gap between -1 and 1 belongs to neither.
    tile.AddComponent<BoxCollider>().size = {2, 0.1f, 2};
    auto& trigger = tile.AddComponent<EventTrigger>();
    for (PointerEventType type : {PointerEventType::PointerDown, PointerEventType::PointerUp,
                                  PointerEventType::PointerClick, PointerEventType::Drag}) {
      // The name is captured by value because the parameter is gone by the time the listener runs.
      // An entry such as "Left Drag hit Right" names first the tile whose handler ran, then the
      // object under the pointer.
      trigger.AddListener(type, [this, name](const PointerEventData& data) {
        events.push_back(name + " " + std::string(PointerEventTypeName(data.type)) + " hit " +
                         (data.hit ? data.hit->name() : "none"));
      });
    }
    return tile;
  }
  // The canvas point over a world point.
  Vector2 Over(Vector3 world) const {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // The canvas is 1080 x 1920 against the camera's 540 x 960, hence the factor of two that the
    // pointer has to undo.
    return {screen.x * 2, screen.y * 2};
  }
  bool Send(PointerEventType type, Vector2 at) {
    PointerEventData data;
    data.type = type;
    data.position = at;
    return pointer.Handle(data);
  }

  Runtime runtime;
  // Declared after the runtime it is built on, so it is constructed later and destroyed earlier.
  WorldPointer pointer;
  Camera* camera = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  std::vector<std::string> events;
};

TEST_F(WorldPointerTest, ACanvasPointFindsTheObjectDrawnThere) {
  const auto hit = pointer.RaycastAt(Over({-2, 0, 0.5f}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject.get(), left);
  EXPECT_EQ(pointer.RaycastAt(Over({2.5f, 0, -0.5f}))->gameObject.get(), right);
  EXPECT_FALSE(pointer.RaycastAt(Over({0, 0, 0})));  // between the tiles
  // z = 3 lies beyond the tiles' edge at 1.
  EXPECT_FALSE(pointer.RaycastAt(Over({0, 0, 3})));
}

TEST_F(WorldPointerTest, ATapReachesTheTileWithDownUpAndClick) {
  EXPECT_TRUE(Send(PointerEventType::PointerDown, Over({-2, 0, 0})));
  EXPECT_TRUE(Send(PointerEventType::PointerUp, Over({-2, 0, 0})));
  EXPECT_TRUE(Send(PointerEventType::PointerClick, Over({-2, 0, 0})));
  EXPECT_EQ(events, (std::vector<std::string>{"Left PointerDown hit Left", "Left PointerUp hit Left",
                                              "Left PointerClick hit Left"}));
}

// The pressed tile stays the target of the drag and the release even when the pointer has moved
// on; only the reported hit changes. The click is refused because the release was over another
// object than the press.
TEST_F(WorldPointerTest, TheReleaseGoesToThePressedTileAndClicksOnlyThere) {
  Send(PointerEventType::PointerDown, Over({-2, 0, 0}));
  Send(PointerEventType::Drag, Over({2, 0, 0}));
  Send(PointerEventType::PointerUp, Over({2, 0, 0}));
  EXPECT_FALSE(Send(PointerEventType::PointerClick, Over({2, 0, 0})));
  EXPECT_EQ(events, (std::vector<std::string>{"Left PointerDown hit Left", "Left Drag hit Right",
                                              "Left PointerUp hit Right"}));
  // A press on nothing presses nothing: the release over a tile reaches no one.
  events.clear();
  EXPECT_FALSE(Send(PointerEventType::PointerDown, Over({0, 0, 0})));
  EXPECT_FALSE(Send(PointerEventType::PointerUp, Over({2, 0, 0})));
  EXPECT_TRUE(events.empty());
}

TEST_F(WorldPointerTest, AHandlerAboveTheHitObjectTakesTheEvent) {
  // The piece stands at world (2, 1, 0) with a collider but no trigger. The ray hits it first, and
  // the event then climbs to its parent, the right tile, while the hit still names the piece.
  GameObject& piece = runtime.CreateGameObject("Piece", &right->transform());
  piece.transform().SetLocalPosition({0, 1, 0});
  piece.AddComponent<BoxCollider>();
  EXPECT_TRUE(Send(PointerEventType::PointerDown, Over({2, 1, 0})));
  EXPECT_EQ(events, (std::vector<std::string>{"Right PointerDown hit Piece"}));
}

TEST_F(WorldPointerTest, TheTopCameraDecidesAndSeesOnlyItsLayers) {
  // A second camera drawn on top that sees only layer 3, where the right tile goes.
  GameObject& overlay = runtime.CreateGameObject("Overlay Camera");
  overlay.transform().SetLocalPosition({0, 10, 0});
  overlay.transform().SetLocalEulerAngles({90, 0, 0});
  Camera& top = overlay.AddComponent<Camera>();
  // A greater depth draws later, on top, so this camera's ray is tried first.
  top.depth = 5;
  top.cullingMask = LayerMask::Of(3);
  top.SetScreenSize(540, 960);
  right->SetLayer(3);
  EXPECT_EQ(pointer.RaycastAt(Over({2, 0, 0}))->gameObject.get(), right);
  // The top camera sees nothing at the left tile, so the main camera's ray decides there.
  EXPECT_EQ(pointer.RaycastAt(Over({-2, 0, 0}))->gameObject.get(), left);
  // A disabled camera casts no ray; the main one still sees every layer.
  top.SetEnabled(false);
  // The main camera is now limited to layer 0. The right tile, on layer 3, is left without an
  // enabled camera that sees it, while the left tile is still hit.
  camera->cullingMask = LayerMask::Of(0);
  EXPECT_FALSE(pointer.RaycastAt(Over({2, 0, 0})));
  EXPECT_EQ(pointer.RaycastAt(Over({-2, 0, 0}))->gameObject.get(), left);
}

TEST_F(WorldPointerTest, ADisabledHandlerOrAnInactiveTileTakesNothing) {
  // The collider is still there to be hit, but with its only handler disabled the event goes
  // untaken and Handle returns false.
  left->GetComponent<EventTrigger>()->SetEnabled(false);
  EXPECT_FALSE(Send(PointerEventType::PointerDown, Over({-2, 0, 0})));
  right->SetActive(false);
  EXPECT_FALSE(Send(PointerEventType::PointerDown, Over({2, 0, 0})));
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace platform::testing
