#pragma once
// WorldPointer: the pointer events that no canvas graphic took, sent on into
// the 3D scene as rays (the event system's world hook).
//
// A canvas point becomes a screen point of each camera (scaled from the canvas
// to the camera's screen), highest depth first, since that camera is drawn on
// top; the first camera whose ray hits a collider on a layer it sees decides.
// From the hit object up, the first object with a component that handles the
// event (a PointerHandler, as on the canvas) gets it:
//   PointerDown            the object hit; it becomes the pressed object
//   PointerUp              the pressed object, wherever the pointer is now
//   PointerClick           the object hit, when it is the pressed one
//   BeginDrag, Drag, EndDrag  the pressed object
//   Scroll, others         the object hit
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/render/RaycastHit.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Runtime;

class WorldPointer {
 public:
  explicit WorldPointer(Runtime& runtime) : runtime_(runtime) {}

  // The nearest 3D hit under a canvas point, as the pointer would find it.
  std::optional<RaycastHit> RaycastAt(Vector2 canvasPoint) const;
  // Delivers the event; true when a component took it.
  bool Handle(const PointerEventData& event);

 private:
  bool DeliverFrom(GameObject* start, const PointerEventData& event, GameObject* hit);

  Runtime& runtime_;
  Ref<GameObject> pressed_;
};

}  // namespace platform
