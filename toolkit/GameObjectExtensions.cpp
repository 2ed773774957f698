/*
 * Finds the component an operation needs on a scene object and changes it there; a setter that
 * finds none logs an error and leaves the object as it was. Child lookups go through ChildDict and
 * report a miss as null, without logging here. Bounds and layers recurse through the whole
 * subtree, whereas Clear works on the direct children. The event trigger methods depend on an
 * order: adding a handler clears the old ones first, and clearing creates the trigger when the
 * object has none.
 */
#include "toolkit/GameObjectExtensions.h"

#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "toolkit/ChildDict.h"

namespace toolkit {

using platform::GameObject;

platform::RectTransform* GameObjectExtensions::rectTransform(GameObject& object) {
  return object.GetComponent<platform::RectTransform>();
}

platform::Transform* GameObjectExtensions::FindChild(const platform::Transform& node, std::string_view childName) {
  return ChildDict::FindChild(node, childName);
}

GameObject* GameObjectExtensions::FindChild(const GameObject& object, std::string_view childName) {
  return ChildDict::FindChild(object, childName);
}

// Null stands both for a missing child and for a child without a Button. Neither case is logged
// here, so the caller has to test the result.
platform::Button* GameObjectExtensions::GetButton(const GameObject& object, std::string_view buttonName) {
  GameObject* child = FindChild(object, buttonName);
  return child != nullptr ? child->GetComponent<platform::Button>() : nullptr;
}

GameObject& GameObjectExtensions::SetText(GameObject& object, const std::string& text) {
  if (auto* label = object.GetComponent<platform::Label>()) {
    label->SetText(text);
  } else {
    platform::Log::Error("SetText: cannot find the Text component for the game object " + object.Description());
  }
  return object;
}

GameObject& GameObjectExtensions::SetImage(GameObject& object, std::shared_ptr<const platform::Sprite> sprite) {
  if (auto* image = object.GetComponent<platform::Image>()) {
    image->sprite = std::move(sprite);
  } else {
    platform::Log::Error("SetImage: cannot find the Graphic component for the game object " + object.Description());
  }
  return object;
}

// Without a Graphic the result is black with alpha 0, which a caller can tell from a real colour
// of that value only by the log entry.
platform::Color GameObjectExtensions::GetColor(GameObject& object) {
  if (auto* graphic = object.GetComponent<platform::Graphic>()) return graphic->color();
  platform::Log::Error("GetColor: cannot find the Graphic component for the game object " + object.name());
  return {0, 0, 0, 0};
}

GameObject& GameObjectExtensions::SetColor(GameObject& object, platform::Color colour) {
  if (auto* graphic = object.GetComponent<platform::Graphic>()) {
    graphic->SetColor(colour);
  } else {
    platform::Log::Error("SetColor: cannot find the Graphic component for the game object " + object.name());
  }
  return object;
}

// A CanvasGroup takes precedence over a Graphic. On an object with both, only the group's alpha
// changes and the graphic keeps its own; SetGraphicAlpha and SetCanvasAlpha address one kind each,
// with no fallback.
GameObject& GameObjectExtensions::SetAlpha(GameObject& object, float alpha) {
  if (auto* group = object.GetComponent<platform::CanvasGroup>()) {
    group->SetAlpha(alpha);
  } else if (auto* graphic = object.GetComponent<platform::Graphic>()) {
    graphic->SetAlpha(alpha);
  } else {
    platform::Log::Error("SetAlpha: cannot find the CanvasGroup or Graphic component for the game object " +
                         object.name());
  }
  return object;
}

GameObject& GameObjectExtensions::SetGraphicAlpha(GameObject& object, float alpha) {
  if (auto* graphic = object.GetComponent<platform::Graphic>()) {
    graphic->SetAlpha(alpha);
  } else {
    platform::Log::Error("SetGraphicAlpha: cannot find the Graphic component for the game object " + object.name());
  }
  return object;
}

GameObject& GameObjectExtensions::SetCanvasAlpha(GameObject& object, float alpha) {
  if (auto* group = object.GetComponent<platform::CanvasGroup>()) {
    group->SetAlpha(alpha);
  } else {
    platform::Log::Error("SetAlpha: cannot find the CanvasGroup component for the game object " + object.name());
  }
  return object;
}

GameObject& GameObjectExtensions::ClearOnClick(GameObject& object) {
  if (auto* button = object.GetComponent<platform::Button>()) {
    button->onClick.RemoveAllListeners();
  } else {
    platform::Log::Error("ClearOnClick: cannot find the Button component for the game object " + object.name());
  }
  return object;
}

void GameObjectExtensions::OnToggle(GameObject& object, std::function<void(bool)> handler) {
  auto* toggle = object.GetComponent<platform::Toggle>();
  if (toggle == nullptr) {
    platform::Log::Error("OnToggle: cannot find the Toggle component for the game object " + object.name());
    return;
  }
  // Removing before adding keeps repeated calls from piling up handlers: after two calls, a change
  // of the toggle runs the second handler but not the first.
  toggle->onValueChanged.RemoveAllListeners();
  toggle->onValueChanged.AddListener(std::move(handler));
}

void GameObjectExtensions::AddEventTrigger(GameObject& object, platform::PointerEventType type,
                                           std::function<void()> handler) {
  ClearEventTrigger(object, type);
  // The lookup is dereferenced without a test because ClearEventTrigger has just added a trigger
  // if the object had none. Dropping that call would lose this guarantee as well as the
  // one-handler rule.
  object.GetComponent<platform::EventTrigger>()->AddListener(
      type, [handler = std::move(handler)](const platform::PointerEventData&) {
        // Calling an empty std::function throws, so an empty handler becomes a listener that does
        // nothing.
        if (handler) handler();
      });
}

// Clearing has a side effect: an object without an EventTrigger gets one, even though there was
// nothing to remove. AddEventTrigger builds on this.
void GameObjectExtensions::ClearEventTrigger(GameObject& object, platform::PointerEventType type) {
  auto* trigger = object.GetComponent<platform::EventTrigger>();
  if (trigger == nullptr) trigger = &object.AddComponent<platform::EventTrigger>();
  trigger->RemoveListeners(type);
}

GameObject& GameObjectExtensions::Clear(GameObject& object, bool detachChildren) {
  // The local copy matters because SetParent below takes children out of the parent's own list,
  // which must not change under a running loop.
  std::vector<platform::Transform*> children = object.transform().children();
  // Destruction takes effect at the end of the frame, so the child pointers can still be used by
  // the detach loop. Without detaching, the doomed children stay listed under the object until
  // then.
  for (platform::Transform* child : children) object.runtime().Destroy(child->gameObject());
  if (detachChildren) {
    for (platform::Transform* child : children) {
      // Under an inactive object a doomed child is switched off first, so that
      // becoming a root does not activate it (its hooks would run just before it dies).
      GameObject& doomed = child->gameObject();
      if (!doomed.activeInHierarchy()) doomed.SetActive(false);
      child->SetParent(nullptr, true);
    }
  }
  return object;
}

void GameObjectExtensions::SetSprite(GameObject& object, decltype(platform::SpriteRenderer::sprite) sprite) {
  if (auto* renderer = object.GetComponent<platform::SpriteRenderer>()) {
    renderer->sprite = std::move(sprite);
  } else {
    platform::Log::Error("SetSprite: cannot find the SpriteRenderer component for the game object " +
                         object.Description());
  }
}

platform::Bounds GameObjectExtensions::GetBounds(const GameObject& object) { return GetBounds(object.transform()); }

// Works from the node down, merging each child's box into its own. A node without a renderer still
// contributes its position as a point: a bare parent at x = 0 whose child's sprite covers x 4 to 6
// gives a box from 0 to 6, not 4 to 6.
platform::Bounds GameObjectExtensions::GetBounds(const platform::Transform& node) {
  const auto* renderer = node.gameObject().GetComponent<platform::SpriteRenderer>();
  platform::Bounds bounds = renderer != nullptr ? renderer->bounds() : platform::Bounds{node.position(), {}};
  for (const platform::Transform* child : node.children()) bounds.Encapsulate(GetBounds(*child));
  return bounds;
}

void GameObjectExtensions::SetLayerRecursively(GameObject& object, std::string_view layerName) {
  const int layer = platform::Layers::NameToLayer(layerName);
  // A negative number means the name is unknown. Testing it before the recursion starts ensures
  // that no part of the tree has been changed when the call fails.
  if (layer < 0) {
    platform::Log::Error("SetLayerRecursively: there is no layer named '" + std::string(layerName) + "'");
    return;
  }
  SetLayerRecursively(object, layer);
}

// Sets the object first and then each child's subtree; the recursion ends at objects without
// children. The number is passed on as given, with no range check here.
void GameObjectExtensions::SetLayerRecursively(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (platform::Transform* child : object.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace toolkit
