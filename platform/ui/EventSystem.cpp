/*
 * Routes pointer, scroll and key input to components and keeps the selection, the clipboard and
 * the press in progress. PointerDown, PointerMove and PointerUp share press_ and derive drags and
 * clicks from it, while Send and Click aim events at a point or a path and report an outcome.
 * Targets on canvases come from RaycastAll, and points that hit no graphic go to the world hook.
 * Keys and text go to the selected object. Input stored by Queue or Post waits until the frame's
 * input stage calls DeliverQueued.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>
#include <unordered_map>

#include <glm/vec4.hpp>

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MemoryClipboard.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

namespace {

// Weak pointers, so this table does not keep a system alive. An entry whose system is gone fails
// to lock, and Of then replaces it, even if a new Runtime reuses the old address.
std::unordered_map<const Runtime*, std::weak_ptr<EventSystem>>& Systems() {
  static std::unordered_map<const Runtime*, std::weak_ptr<EventSystem>> systems;
  return systems;
}

bool Hittable(const GameObject& object) {
  for (const auto& component : object.components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    // The first enabled raycast target settles the answer, since the group check depends on the
    // object and not on the graphic.
    if (graphic != nullptr && graphic->raycastTarget && graphic->enabled()) return CanvasGroup::AllowsRaycasts(object);
  }
  return false;
}

bool IsUnder(const GameObject& object, const GameObject& ancestor) {
  return object.transform().IsChildOf(ancestor.transform());
}

// The enabled components of `object` that take `type`.
std::vector<Ref<Component>> HandlersOn(const GameObject& object, PointerEventType type) {
  // Held as Refs because one handler's call may remove the next; callers fetch each pointer again
  // and test it just before use.
  std::vector<Ref<Component>> handlers;
  for (const auto& component : object.components()) {
    auto* handler = dynamic_cast<PointerHandler*>(component.get());
    if (handler != nullptr && component->enabled() && handler->HandlesPointer(type)) handlers.emplace_back(component.get());
  }
  return handlers;
}

// The nearest object from `start` up with a component taking `type`.
GameObject* HandlerFrom(GameObject* start, PointerEventType type) {
  for (Transform* node = start == nullptr ? nullptr : &start->transform(); node != nullptr; node = node->parent()) {
    if (!HandlersOn(node->gameObject(), type).empty()) return &node->gameObject();
  }
  return nullptr;
}

bool DragsAtOnce(const GameObject& object) {
  for (const Ref<Component>& ref : HandlersOn(object, PointerEventType::Drag)) {
    if (dynamic_cast<PointerHandler*>(ref.get())->DragsWithoutThreshold()) return true;
  }
  return false;
}

std::vector<Selectable*> SelectablesOn(const GameObject& object) {
  std::vector<Selectable*> out;
  for (const auto& component : object.components()) {
    if (auto* selectable = dynamic_cast<Selectable*>(component.get()); selectable != nullptr && component->enabled()) {
      out.push_back(selectable);
    }
  }
  return out;
}

}  // namespace

EventSystem& EventSystem::Of(Runtime& runtime) {
  auto& systems = Systems();
  if (auto found = systems.find(&runtime); found != systems.end()) {
    if (auto system = found->second.lock()) return *system;
  }
  auto system = std::make_shared<EventSystem>(runtime);
  systems[&runtime] = system;
  // This captured shared pointer is the lasting owner of the system; without it the weak entry
  // would expire as soon as the caller's reference went out of use.
  runtime.AddSystem(FrameStage::Input, [system](Runtime&) { system->DeliverQueued(); });
  return *system;
}

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime), clipboard_(std::make_shared<MemoryClipboard>()) {}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 point) const {
  std::vector<GameObject*> topFirst;
  const std::vector<CanvasLayer> layers = CanvasWalk::Collect(runtime_, canvas_);
  // Layers and nodes come in draw order, so walking both backwards puts the topmost object first.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (layer->worldSpace) continue;
    for (auto node = layer->nodes.rbegin(); node != layer->nodes.rend(); ++node) {
      if (Hittable(*node->object) && CanvasWalk::Contains(*node, point)) topFirst.push_back(node->object);
    }
  }
  return topFirst;
}

bool EventSystem::ToWorld(PointerEventType type, const PointerEventData& data) {
  if (!worldHook_) return false;
  // Copies the event to stamp its type, which lets callers leave that field blank and reuse one
  // set of data for several events.
  PointerEventData event = data;
  event.type = type;
  return worldHook_(event);
}

GameObject* EventSystem::ResolvePath(std::string_view path) const {
  // For "Menu/Panel/Ok" the head is "Menu" and Find receives "Panel/Ok". If a root of that name
  // lacks the rest of the path, the search goes on to the next root.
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

// Climbs from `start` to the nearest object with handlers for `type` and stops there, whether or
// not it is interactable. Only an outcome of Handled is lowered, to NotInteractable or Unhandled;
// Covered is returned as it came, so the caller still learns that something else was on top.
PointerResult EventSystem::Deliver(PointerEventType type, Vector2 point, GameObject* start, GameObject* hit,
                                   PointerOutcome reached) {
  PointerResult result;
  result.outcome = reached;
  result.hit = hit;
  if (type == PointerEventType::PointerDown) SelectFrom(hit);
  for (Transform* node = &start->transform(); node != nullptr; node = node->parent()) {
    GameObject& object = node->gameObject();
    std::vector<Ref<Component>> handlers = HandlersOn(object, type);
    if (handlers.empty()) continue;
    result.handler = &object;
    bool interactable = true;
    for (const Ref<Component>& ref : handlers) {
      if (const auto* button = dynamic_cast<const Button*>(ref.get())) interactable = interactable && button->IsInteractable();
    }
    // This only sets the reported outcome. The handlers are still called, and Button refuses the
    // click itself in OnPointer.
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
  if (hits.empty()) {
    // A press on empty space clears the selection, just as Deliver updates it for a press on a
    // graphic.
    if (type == PointerEventType::PointerDown) SelectFrom(nullptr);
    const bool taken = ToWorld(type, PointerEventData{type, point, {}, {}, point});
    return PointerResult{taken ? PointerOutcome::Handled : PointerOutcome::Unhandled, {}, {}};
  }
  return Deliver(type, point, hits.front(), hits.front(), PointerOutcome::Handled);
}

// Finds where the named object is drawn and sends the event as a pointer there would, so an
// unrelated graphic on top receives it and the result says Covered.
PointerResult EventSystem::Send(PointerEventType type, std::string_view path) {
  GameObject* target = ResolvePath(path);
  if (target == nullptr) return PointerResult{PointerOutcome::NotFound, {}, {}};
  if (!target->activeInHierarchy()) return PointerResult{PointerOutcome::Inactive, target, {}};
  // Aimed where it is drawn: the centre of its rectangle as the canvas walk places it.
  Vector2 point = RectTransform::WorldRectOf(*target, canvas_).center();
  for (const CanvasLayer& layer : CanvasWalk::Collect(runtime_, canvas_)) {
    for (const CanvasNode& node : layer.nodes) {
      if (node.object != target || layer.worldSpace) continue;
      const glm::vec4 centre = node.matrix * glm::vec4(node.rect.center().x, node.rect.center().y, 0.0f, 1.0f);
      point = {centre.x, centre.y};
    }
  }
  const std::vector<GameObject*> hits = RaycastAll(point);
  if (!hits.empty()) {
    GameObject* top = hits.front();
    // Its own graphic (or one under it) is on top; or it draws nothing of its own
    // and only what lies beneath it shows there.
    if (IsUnder(*top, *target)) return Deliver(type, point, top, top, PointerOutcome::Handled);
    // When the top hit is an ancestor of the target, nothing unrelated is in the way, so control
    // goes on to aim at the target itself.
    if (!IsUnder(*target, *top)) return Deliver(type, point, top, top, PointerOutcome::Covered);
  }
  // Nothing of its own can be hit while a group above it lets the pointer through.
  if (!CanvasGroup::AllowsRaycasts(*target)) {
    if (hits.empty()) return PointerResult{PointerOutcome::Covered, {}, {}};
    return Deliver(type, point, hits.front(), hits.front(), PointerOutcome::Covered);
  }
  // Reached when nothing was hit or only an ancestor was, with the groups letting the target take
  // raycasts.
  return Deliver(type, point, target, target, PointerOutcome::Handled);
}

// Each step casts again, so a handler that changes the layout on the way can shift where the later
// events land. The result is that of the click alone.
PointerResult EventSystem::Click(Vector2 point) {
  Send(PointerEventType::PointerDown, point);
  Send(PointerEventType::PointerUp, point);
  return Send(PointerEventType::PointerClick, point);
}

PointerResult EventSystem::Click(std::string_view path) {
  const PointerResult down = Send(PointerEventType::PointerDown, path);
  // With no active target the release and the click would fail the same way, so the press's result
  // is returned at once.
  if (down.outcome == PointerOutcome::NotFound || down.outcome == PointerOutcome::Inactive) return down;
  Send(PointerEventType::PointerUp, path);
  return Send(PointerEventType::PointerClick, path);
}

void EventSystem::Queue(PointerEventType type, Vector2 point) {
  Post([type, point](EventSystem& events) { events.Send(type, point); });
}

void EventSystem::Post(std::function<void(EventSystem&)> input) { queued_.push_back(std::move(input)); }

void EventSystem::DeliverQueued() {
  // Moved out before running, because an input may post another; that one waits for the next call
  // and cannot disturb this loop.
  const auto queued = std::move(queued_);
  queued_.clear();
  for (const auto& input : queued) input(*this);
}

// Calls the handlers on exactly this object, with no climb to its parents and no change of
// selection.
void EventSystem::Execute(PointerEventType type, GameObject& target, PointerEventData data) {
  data.type = type;
  data.handler = &target;
  for (const Ref<Component>& ref : HandlersOn(target, type)) {
    if (Component* component = ref.get()) dynamic_cast<PointerHandler*>(component)->OnPointer(data);
  }
}

void EventSystem::PointerDown(Vector2 point) {
  // A second press without a release first ends the old one at its last point, so its handlers
  // still get their PointerUp and any EndDrag.
  if (press_.down) PointerUp(press_.last);
  const std::vector<GameObject*> hits = RaycastAll(point);
  GameObject* hit = hits.empty() ? nullptr : hits.front();
  press_ = Press{};
  press_.down = true;
  press_.position = press_.last = point;
  press_.hit = hit;
  // Decided once at the press: the whole gesture stays with the world or with the canvas, wherever
  // the pointer moves next.
  press_.world = hit == nullptr;
  SelectFrom(hit);
  if (press_.world) ToWorld(PointerEventType::PointerDown, PointerEventData{{}, point, {}, {}, point});
  GameObject* down = HandlerFrom(hit, PointerEventType::PointerDown);
  // Falls back to a click handler so that a Button, which takes clicks only, is remembered for the
  // release. PointerDown itself is sent only when a handler for it was found.
  press_.pressed = down != nullptr ? down : HandlerFrom(hit, PointerEventType::PointerClick);
  press_.dragged = HandlerFrom(hit, PointerEventType::Drag);
  if (down != nullptr) Execute(PointerEventType::PointerDown, *down, PointerEventData{{}, point, hit, {}, point});
}

void EventSystem::PointerMove(Vector2 point) {
  if (!press_.down) return;
  const Vector2 delta = point - press_.last;
  press_.last = point;
  if (press_.world) {
    const PointerEventData data{{}, point, {}, {}, press_.position, delta};
    if (!press_.dragging) {
      const Vector2 moved = point - press_.position;
      // Distance is measured straight from the press point, not along the path. press_.last has
      // already advanced, so the first Drag's delta covers just the latest move.
      if (std::hypot(moved.x, moved.y) < kDragThreshold) return;
      press_.dragging = true;
      ToWorld(PointerEventType::BeginDrag, data);
    }
    ToWorld(PointerEventType::Drag, data);
    return;
  }
  GameObject* dragged = press_.dragged.get();
  if (dragged == nullptr) return;
  const PointerEventData data{{}, point, press_.hit, {}, press_.position, delta};
  if (!press_.dragging) {
    const Vector2 moved = point - press_.position;
    // The threshold is skipped when a drag handler on the object asks for that, so any move at all
    // starts its drag.
    if (!DragsAtOnce(*dragged) && std::hypot(moved.x, moved.y) < kDragThreshold) return;
    press_.dragging = true;
    Execute(PointerEventType::BeginDrag, *dragged, data);
    // Once a drag starts, a different pressed object gets an early PointerUp marked as dragging
    // and is forgotten, so the release cannot click it. An object that is both pressed and dragged
    // keeps its press.
    if (GameObject* pressed = press_.pressed.get(); pressed != nullptr && pressed != dragged) {
      press_.pressed.reset();
      PointerEventData up = data;
      up.dragging = true;
      Execute(PointerEventType::PointerUp, *pressed, up);
    }
  }
  // Read again, because the BeginDrag and PointerUp handlers just run may have cleared the
  // reference.
  if (GameObject* still = press_.dragged.get()) Execute(PointerEventType::Drag, *still, data);
}

void EventSystem::PointerUp(Vector2 point) {
  if (!press_.down) return;
  // Feeds the final stretch through PointerMove, so a drag sees its end position and a jump on
  // release can still start one.
  if (point != press_.last) PointerMove(point);
  // press_ is cleared before any handler runs, so one that sends new pointer input starts a fresh
  // press; the rest of this method works from the copy.
  const Press press = press_;
  press_ = Press{};
  PointerEventData data{{}, point, press.hit, {}, press.position};
  data.dragging = press.dragging;
  if (press.world) {
    ToWorld(PointerEventType::PointerUp, data);
    if (press.dragging) {
      ToWorld(PointerEventType::EndDrag, data);
    } else if (RaycastAll(point).empty()) {
      ToWorld(PointerEventType::PointerClick, data);
    }
    return;
  }
  if (GameObject* pressed = press.pressed.get()) {
    Execute(PointerEventType::PointerUp, *pressed, data);
    // Cast after PointerUp so that changes made by its handlers count. Comparing click handlers
    // and not graphics lets a press on a button's label and a release on its background still
    // click it.
    const std::vector<GameObject*> hits = RaycastAll(point);
    GameObject* over = hits.empty() ? nullptr : HandlerFrom(hits.front(), PointerEventType::PointerClick);
    if (over == pressed) Execute(PointerEventType::PointerClick, *pressed, data);
  }
  if (GameObject* dragged = press.dragged.get(); dragged != nullptr && press.dragging) {
    Execute(PointerEventType::EndDrag, *dragged, data);
  }
}

PointerResult EventSystem::Scroll(Vector2 point, Vector2 delta) {
  const std::vector<GameObject*> hits = RaycastAll(point);
  GameObject* hit = hits.empty() ? nullptr : hits.front();
  GameObject* target = HandlerFrom(hit, PointerEventType::Scroll);
  PointerEventData data{{}, point, hit, {}, point};
  data.scrollDelta = delta;
  // The world is offered the scroll only when no graphic was hit; a graphic without a scroll
  // handler above it blocks the scroll and yields Unhandled.
  if (hit == nullptr && ToWorld(PointerEventType::Scroll, data)) return PointerResult{PointerOutcome::Handled, {}, {}};
  if (target == nullptr) return PointerResult{PointerOutcome::Unhandled, hit, {}};
  Execute(PointerEventType::Scroll, *target, data);
  return PointerResult{PointerOutcome::Handled, hit, target};
}

// The nearest object with an enabled Selectable decides. If it is not interactable the selection
// is cleared instead of passing to an object further up, and if it is already selected nothing
// changes.
void EventSystem::SelectFrom(GameObject* hit) {
  GameObject* selectable = nullptr;
  for (Transform* node = hit == nullptr ? nullptr : &hit->transform(); node != nullptr; node = node->parent()) {
    if (!SelectablesOn(node->gameObject()).empty()) {
      selectable = &node->gameObject();
      break;
    }
  }
  if (selectable == selected_.get()) return;
  bool interactable = selectable != nullptr;
  if (selectable != nullptr) {
    for (Selectable* s : SelectablesOn(*selectable)) interactable = interactable && s->IsInteractable();
  }
  SetSelectedGameObject(interactable ? selectable : nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (object == selected_.get()) return;
  // Whatever a deselect handler selects wins over this call's choice.
  const Ref<GameObject> previous = selected_;
  // Stored before the callbacks, so a deselect handler sees the new selection and can override it.
  // If A is selected, B is requested and A's OnDeselect selects C, the check below finds C and
  // leaves it, and B gets no OnSelect.
  selected_ = object;
  if (GameObject* old = previous.get()) {
    for (Selectable* s : SelectablesOn(*old)) s->OnDeselect();
  }
  if (selected_.get() != object) return;
  if (object != nullptr) {
    for (Selectable* s : SelectablesOn(*object)) s->OnSelect();
  }
}

template <class Handler>
std::vector<Handler*> EventSystem::HandlersOnSelected() const {
  std::vector<Handler*> out;
  GameObject* selected = selected_.get();
  // An inactive object receives no keys but remains selected, so input resumes if it becomes
  // active again.
  if (selected == nullptr || !selected->activeInHierarchy()) return out;
  for (const auto& component : selected->components()) {
    if (auto* handler = dynamic_cast<Handler*>(component.get()); handler != nullptr && component->enabled()) {
      out.push_back(handler);
    }
  }
  return out;
}

bool EventSystem::KeyDown(const KeyEvent& event) {
  bool used = false;
  // The call stands left of `||` so that each handler gets the key even after an earlier one has
  // used it.
  for (KeyHandler* handler : HandlersOnSelected<KeyHandler>()) used = handler->OnKey(event) || used;
  return used;
}

void EventSystem::TextInput(std::string_view utf8) {
  for (KeyHandler* handler : HandlersOnSelected<KeyHandler>()) handler->OnTextInput(utf8);
}

void EventSystem::TextComposition(std::string_view utf8) {
  for (KeyHandler* handler : HandlersOnSelected<KeyHandler>()) handler->OnTextComposition(utf8);
}

bool EventSystem::WantsTextInput() const {
  for (KeyHandler* handler : HandlersOnSelected<KeyHandler>()) {
    if (handler->WantsTextInput()) return true;
  }
  return false;
}

std::optional<Rect> EventSystem::TextInputArea() const {
  for (KeyHandler* handler : HandlersOnSelected<KeyHandler>()) {
    if (!handler->WantsTextInput()) continue;
    // A handler that wants text but has no area is passed over, and the next one is asked.
    if (std::optional<Rect> area = handler->TextInputArea()) return area;
  }
  return std::nullopt;
}

void EventSystem::SetClipboard(std::shared_ptr<Clipboard> clipboard) {
  // A null argument brings back a process-local clipboard, so clipboard_ is not left empty.
  clipboard_ = clipboard != nullptr ? std::move(clipboard) : std::make_shared<MemoryClipboard>();
}

}  // namespace platform
