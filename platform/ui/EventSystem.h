#pragma once
// EventSystem: pointer routing for one Runtime's canvas.
//
// A pointer event at a point goes to the topmost graphic there, as CanvasWalk
// orders and places them: the overlay canvas of the highest sort order first, and
// in a canvas the last drawn (hierarchy order, children after their parent) on top;
// the test is against the rectangle as drawn, Transform offsets, masks and all.
// Only active, enabled graphics with raycastTarget set, under no canvas group that
// stops raycasts, can be hit. From the hit object up, the first object with a
// component that handles the event gets it (a Button ignores it unless
// interactable).
//
// What no graphic takes goes to the world hook (a ray into the 3D scene, set by
// the 3D back end): an event sent where no graphic is, a scroll there, and a whole
// press that starts there (down, then BeginDrag/Drag/EndDrag past kDragThreshold,
// up, and a click when it ends over no graphic without a drag).
//
// The pointer as a player moves it (PointerDown, PointerMove, PointerUp) follows
// the press through: Down goes to the nearest object from the hit one up taking
// PointerDown (that object, else the nearest taking PointerClick, is "pressed")
// and selects the nearest Selectable control; a move of more than
// kDragThreshold (at once, for handlers that ask) hands BeginDrag, Drag and
// EndDrag to the nearest object taking Drag, whatever lies under the pointer
// later; when that is not the pressed object, the press ends there (PointerUp,
// no click), so dragging a list never clicks its items. Up goes to the pressed
// object, and a click follows when the pointer is still over it.
//
// Key and text input go to the selected object's KeyHandler components.
//
// Tests and tools address a control by its object path ("Screen/Panel/Btn OK"):
// the event is sent at the centre of its rectangle and reaches it only if it is
// what the pointer would hit there (itself or something under it), so hidden,
// covered and non-interactable controls behave as they would for a player.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/KeyEvent.h"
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
  // Canvas units the pointer must move before a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;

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
  // Any input (the calls below), run in order at the next input stage.
  void Post(std::function<void(EventSystem&)> input);

  // --- the pointer: one, a mouse or a finger ---
  void PointerDown(Vector2 point);
  void PointerMove(Vector2 point);
  void PointerUp(Vector2 point);
  bool pointerPressed() const { return press_.down; }
  // A wheel or trackpad step at `point` (y up) to the nearest object taking Scroll.
  PointerResult Scroll(Vector2 point, Vector2 delta);

  // --- selection, keys, text ---
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // The old selection's Selectables hear OnDeselect, then the new one's OnSelect.
  void SetSelectedGameObject(GameObject* object);
  // To the selected object's key handlers; true when one used the key.
  bool KeyDown(const KeyEvent& event);
  void TextInput(std::string_view utf8);
  void TextComposition(std::string_view utf8);
  // Whether the selected control takes typed text (the window starts its text input then).
  bool WantsTextInput() const;
  // The selected control's area for the input method's window (see KeyHandler).
  std::optional<Rect> TextInputArea() const;
  Clipboard& clipboard() { return *clipboard_; }
  void SetClipboard(std::shared_ptr<Clipboard> clipboard);

  // Takes a pointer event no canvas graphic took; returns whether the world used it.
  using WorldHook = std::function<bool(const PointerEventData& data)>;
  void SetWorldHook(WorldHook hook) { worldHook_ = std::move(hook); }

  // A loaded scene's object by path from its root, active or not; null when none.
  GameObject* ResolvePath(std::string_view path) const;

 private:
  PointerResult Deliver(PointerEventType type, Vector2 point, GameObject* start, GameObject* hit,
                        PointerOutcome reached);
  void DeliverQueued();
  void SelectFrom(GameObject* hit);
  bool ToWorld(PointerEventType type, const PointerEventData& data);
  // Runs the handlers of `type` on `target` alone.
  void Execute(PointerEventType type, GameObject& target, PointerEventData data);
  template <class Handler>
  std::vector<Handler*> HandlersOnSelected() const;

  // The press the pointer is in, from Down to Up.
  struct Press {
    bool down = false;
    Vector2 position{};
    Vector2 last{};
    Ref<GameObject> hit;
    Ref<GameObject> pressed;  // hears PointerUp and the click
    Ref<GameObject> dragged;  // hears the drag events
    bool dragging = false;
    bool world = false;  // it began over no graphic: the world hook follows it
  };

  Runtime& runtime_;
  Rect canvas_{0, 0, 1080, 1920};
  std::vector<std::function<void(EventSystem&)>> queued_;
  Press press_;
  Ref<GameObject> selected_;
  std::shared_ptr<Clipboard> clipboard_;
  WorldHook worldHook_;
};

}  // namespace platform
