#pragma once
// EventSystem: pointer routing for one Runtime's canvas.
//
// A pointer event at a point goes to the topmost graphic there: graphics are drawn
// in hierarchy order (scenes, then roots, then depth first, children after their
// parent), so the last drawn is on top. Only active, enabled graphics with
// raycastTarget set, under no canvas group that stops raycasts, can be hit. From
// the hit object up, the first object with a component that handles the event
// gets it (a Button ignores it unless interactable).
//
// Tests and tools address a control by its object path ("Screen/Panel/Btn OK"):
// the event is sent at the centre of its rectangle and reaches it only if it is
// what the pointer would hit there (itself or something under it), so hidden,
// covered and non-interactable controls behave as they would for a player.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Rect.h"

namespace platform {

class Runtime;

enum class PointerOutcome {
  Handled,          // a handler took it
  NotFound,         // no object at that path
  Inactive,         // the object is not active in the hierarchy
  Covered,          // something else is on top there (it got the event instead)
  NotInteractable,  // it reached a button that is not interactable
  Unhandled,        // it reached the object, and nothing from there up handles it
};

struct PointerResult {
  PointerOutcome outcome = PointerOutcome::Unhandled;
  Ref<GameObject> hit;
  Ref<GameObject> handler;
  bool handled() const { return outcome == PointerOutcome::Handled; }
};

class EventSystem {
 public:
  // The event system of `runtime`, made on first use; queued events are delivered
  // at the runtime's input stage.
  static EventSystem& Of(Runtime& runtime);

  explicit EventSystem(Runtime& runtime);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The canvas: (0, 0) to the screen size, y up.
  Rect canvas() const { return canvas_; }
  void SetCanvasSize(float width, float height) { canvas_ = {0, 0, width, height}; }

  // Objects of the graphics at `point`, topmost first.
  std::vector<GameObject*> RaycastAll(Vector2 point) const;

  PointerResult Send(PointerEventType type, Vector2 point);
  PointerResult Send(PointerEventType type, std::string_view path);
  // Down, up, then click; the click's result.
  PointerResult Click(Vector2 point);
  PointerResult Click(std::string_view path);

  // Delivered at the next input stage (for the window back end).
  void Queue(PointerEventType type, Vector2 point);

  // A loaded scene's object by path from its root, active or not; null when none.
  GameObject* ResolvePath(std::string_view path) const;

 private:
  PointerResult Deliver(PointerEventType type, Vector2 point, GameObject* start, GameObject* hit,
                        PointerOutcome reached);
  void DeliverQueued();

  Runtime& runtime_;
  Rect canvas_{0, 0, 1080, 1920};
  std::vector<std::pair<PointerEventType, Vector2>> queued_;
};

}  // namespace platform
