#pragma once
// A runtime with its event system on a 1000x2000 canvas and the canvas components
// registered, and a helper that puts rectangles on it.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

namespace platform {

class CanvasFixture : public ::testing::Test {
 public:
  CanvasFixture() : events(EventSystem::Of(runtime)) {
    events.SetCanvasSize(1000, 2000);
    UiComponents::Register(runtime.registry());  // so copies keep their canvas components
  }

  struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 position{};
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
  };
  // An object with a rectangle, and an image the pointer can hit when `hittable`.
  GameObject& Rectangle(const char* name, GameObject* parent, Place place, bool hittable = true) {
    GameObject& object = runtime.CreateGameObject(name, parent == nullptr ? nullptr : &parent->transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    rect.pivot = place.pivot;
    if (hittable) object.AddComponent<Image>();
    return object;
  }
  static Place Fill() { return Place{{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
  Rect WorldRect(const GameObject& object) const { return RectTransform::WorldRectOf(object, events.canvas()); }
  Vector2 Centre(const GameObject& object) const { return WorldRect(object).center(); }

  // A press at `from`, moves in `steps` equal parts to `to` (one frame each), and a release.
  void Drag(Vector2 from, Vector2 to, int steps = 4, float dt = 1.0f / 60) {
    events.PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
      events.PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      runtime.Step(dt);
    }
    events.PointerUp(to);
  }
  void Frames(int count, float dt = 1.0f / 60) {
    for (int i = 0; i < count; ++i) runtime.Step(dt);
  }

  Runtime runtime;
  EventSystem& events;
};

}  // namespace platform
