#include "platform/ui/EventSystem.h"

#include <unordered_map>

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

std::unordered_map<const Runtime*, std::weak_ptr<EventSystem>>& Systems() {
  static std::unordered_map<const Runtime*, std::weak_ptr<EventSystem>> systems;
  return systems;
}

// Draw order: parent before children, siblings in order; a subtree whose canvas
// group stops raycasts is skipped unless a group inside it starts afresh.
void CollectHits(const GameObject& object, Vector2 point, const Rect& canvas, std::vector<GameObject*>& out) {
  if (!object.activeInHierarchy()) return;
  bool hittable = false;
  for (const auto& component : object.components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic != nullptr && graphic->raycastTarget && graphic->enabled()) hittable = true;
  }
  if (hittable && CanvasGroup::AllowsRaycasts(object) &&
      RectTransform::WorldRectOf(object, canvas).Contains(point)) {
    out.push_back(const_cast<GameObject*>(&object));
  }
  for (const Transform* child : object.transform().children()) CollectHits(child->gameObject(), point, canvas, out);
}

bool IsUnder(const GameObject& object, const GameObject& ancestor) {
  return object.transform().IsChildOf(ancestor.transform());
}

}  // namespace

EventSystem& EventSystem::Of(Runtime& runtime) {
  auto& systems = Systems();
  if (auto found = systems.find(&runtime); found != systems.end()) {
    if (auto system = found->second.lock()) return *system;
  }
  auto system = std::make_shared<EventSystem>(runtime);
  systems[&runtime] = system;
  runtime.AddSystem(FrameStage::Input, [system](Runtime&) { system->DeliverQueued(); });
  return *system;
}

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 point) const {
  std::vector<GameObject*> drawn;
  for (Scene* scene : runtime_.loadedScenes()) {
    for (GameObject* root : scene->rootObjects()) CollectHits(*root, point, canvas_, drawn);
  }
  return {drawn.rbegin(), drawn.rend()};
}

GameObject* EventSystem::ResolvePath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Scene* scene : runtime_.loadedScenes()) {
    for (GameObject* root : scene->rootObjects()) {
      if (root->name() != head) continue;
      if (slash == std::string_view::npos) return root;
      if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
  }
  return nullptr;
}

PointerResult EventSystem::Deliver(PointerEventType type, Vector2 point, GameObject* start, GameObject* hit,
                                   PointerOutcome reached) {
  PointerResult result;
  result.outcome = reached;
  result.hit = hit;
  for (Transform* node = &start->transform(); node != nullptr; node = node->parent()) {
    GameObject& object = node->gameObject();
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object.components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      if (handler != nullptr && component->enabled() && handler->HandlesPointer(type)) {
        handlers.emplace_back(component.get());
      }
    }
    if (handlers.empty()) continue;
    result.handler = &object;
    bool interactable = true;
    for (const Ref<Component>& ref : handlers) {
      if (const auto* button = dynamic_cast<const Button*>(ref.get())) interactable = interactable && button->IsInteractable();
    }
    if (result.outcome == PointerOutcome::Handled && !interactable) result.outcome = PointerOutcome::NotInteractable;
    const PointerEventData data{type, point, Ref<GameObject>(hit), Ref<GameObject>(&object)};
    for (const Ref<Component>& ref : handlers) {
      if (Component* component = ref.get()) dynamic_cast<PointerHandler*>(component)->OnPointer(data);
    }
    return result;
  }
  if (result.outcome == PointerOutcome::Handled) result.outcome = PointerOutcome::Unhandled;
  return result;
}

PointerResult EventSystem::Send(PointerEventType type, Vector2 point) {
  const std::vector<GameObject*> hits = RaycastAll(point);
  if (hits.empty()) return PointerResult{PointerOutcome::Unhandled, {}, {}};
  return Deliver(type, point, hits.front(), hits.front(), PointerOutcome::Handled);
}

PointerResult EventSystem::Send(PointerEventType type, std::string_view path) {
  GameObject* target = ResolvePath(path);
  if (target == nullptr) return PointerResult{PointerOutcome::NotFound, {}, {}};
  if (!target->activeInHierarchy()) return PointerResult{PointerOutcome::Inactive, target, {}};
  const Vector2 point = RectTransform::WorldRectOf(*target, canvas_).center();
  const std::vector<GameObject*> hits = RaycastAll(point);
  if (!hits.empty()) {
    GameObject* top = hits.front();
    // Its own graphic (or one under it) is on top; or it draws nothing of its own
    // and only what lies beneath it shows there.
    if (IsUnder(*top, *target)) return Deliver(type, point, top, top, PointerOutcome::Handled);
    if (!IsUnder(*target, *top)) return Deliver(type, point, top, top, PointerOutcome::Covered);
  }
  // Nothing of its own can be hit while a group above it lets the pointer through.
  if (!CanvasGroup::AllowsRaycasts(*target)) {
    if (hits.empty()) return PointerResult{PointerOutcome::Covered, {}, {}};
    return Deliver(type, point, hits.front(), hits.front(), PointerOutcome::Covered);
  }
  return Deliver(type, point, target, target, PointerOutcome::Handled);
}

PointerResult EventSystem::Click(Vector2 point) {
  Send(PointerEventType::PointerDown, point);
  Send(PointerEventType::PointerUp, point);
  return Send(PointerEventType::PointerClick, point);
}

PointerResult EventSystem::Click(std::string_view path) {
  const PointerResult down = Send(PointerEventType::PointerDown, path);
  if (down.outcome == PointerOutcome::NotFound || down.outcome == PointerOutcome::Inactive) return down;
  Send(PointerEventType::PointerUp, path);
  return Send(PointerEventType::PointerClick, path);
}

void EventSystem::Queue(PointerEventType type, Vector2 point) { queued_.emplace_back(type, point); }

void EventSystem::DeliverQueued() {
  const auto queued = std::move(queued_);
  queued_.clear();
  for (const auto& [type, point] : queued) Send(type, point);
}

}  // namespace platform
