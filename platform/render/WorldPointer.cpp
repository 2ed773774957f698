/*
 * Turns a pointer event on the canvas into calls on 3D objects: RaycastAt finds the object under
 * the point, and DeliverFrom climbs from a starting object to the nearest one with a willing
 * handler. Handle picks where the climb starts, and pressed_ links the events of one gesture: down
 * sets it, up and the drag events go to it, and click reads and clears it.
 */
#include "platform/render/WorldPointer.h"

#include <algorithm>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

std::optional<RaycastHit> WorldPointer::RaycastAt(Vector2 canvasPoint) const {
  std::vector<Camera*> cameras;
  for (Camera* camera : runtime_.FindObjectsOfType<Camera>()) {
    if (camera->enabled() && !camera->targetTexture) cameras.push_back(camera);
  }
  // Highest depth first, the reverse of the drawing order, so the camera drawn on top wins even if
  // a lower one has a nearer hit.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  const Rect canvas = EventSystem::Of(runtime_).canvas();
  for (const Camera* camera : cameras) {
    // Canvas units become camera pixels: x 135 on a 540-wide canvas starting at 0, with 1080
    // pixels, gives 135 / 540 * 1080 = 270.
    const Vector2 screen{(canvasPoint.x - canvas.x) / canvas.width * static_cast<float>(camera->pixelWidth()),
                         (canvasPoint.y - canvas.y) / canvas.height * static_cast<float>(camera->pixelHeight())};
    const Ray ray = camera->ScreenPointToRay(screen);
    const float reach = camera->farClipPlane - camera->nearClipPlane;
    if (auto hit = Physics::Raycast(runtime_, ray, reach, camera->cullingMask)) return hit;
  }
  return std::nullopt;
}

bool WorldPointer::DeliverFrom(GameObject* start, const PointerEventData& event, GameObject* hit) {
  for (Transform* node = start != nullptr ? &start->transform() : nullptr; node != nullptr; node = node->parent()) {
    GameObject& object = node->gameObject();
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object.components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      if (handler != nullptr && component->isActiveAndEnabled() && handler->HandlesPointer(event.type)) {
        handlers.emplace_back(component.get());
      }
    }
    if (handlers.empty()) continue;
    PointerEventData data = event;
    data.hit = hit;
    data.handler = &object;
    // A handler's OnPointer may destroy components, so they are gathered beforehand as Refs and
    // each is looked up again before its call.
    for (const Ref<Component>& ref : handlers) {
      if (Component* component = ref.get()) dynamic_cast<PointerHandler*>(component)->OnPointer(data);
    }
    return true;
  }
  return false;
}

bool WorldPointer::Handle(const PointerEventData& event) {
  const std::optional<RaycastHit> hit = RaycastAt(event.position);
  GameObject* hitObject = hit ? hit->gameObject.get() : nullptr;
  switch (event.type) {
    case PointerEventType::PointerDown:
      pressed_ = hitObject;
      return DeliverFrom(hitObject, event, hitObject);
    case PointerEventType::PointerUp: {
      GameObject* pressed = pressed_.get();
      return DeliverFrom(pressed, event, hitObject);
    }
    case PointerEventType::PointerClick: {
      GameObject* pressed = pressed_.get();
      pressed_.reset();
      // Down and click must hit the very same object: pressing one child and releasing over its
      // sibling is no click, even under a shared handler. The null test keeps two misses from
      // matching.
      return pressed != nullptr && pressed == hitObject && DeliverFrom(hitObject, event, hitObject);
    }
    case PointerEventType::BeginDrag:
    case PointerEventType::Drag:
    case PointerEventType::EndDrag:
      return DeliverFrom(pressed_.get(), event, hitObject);
    default:
      return DeliverFrom(hitObject, event, hitObject);
  }
}

}  // namespace platform
