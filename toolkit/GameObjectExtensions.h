#pragma once
// Operations on scene objects: child search, text, images, colours, alpha,
// click handlers, clearing children and layers. Failures are logged with the
// exact texts callers rely on; an object is returned unchanged, also on failure.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Bounds.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
class Button;
struct Sprite;
class RectTransform;
}  // namespace platform

namespace toolkit {

class GameObjectExtensions {
 public:
  static platform::RectTransform* rectTransform(platform::GameObject& object);
  static platform::Transform* FindChild(const platform::Transform& node, std::string_view childName);
  static platform::GameObject* FindChild(const platform::GameObject& object, std::string_view childName);
  static platform::Button* GetButton(const platform::GameObject& object, std::string_view buttonName);
  template <class T>
  static void BindVariable(const platform::GameObject& parent, platform::Ref<T>& variable,
                           const std::string& nameInScene);

  static platform::GameObject& SetText(platform::GameObject& object, const std::string& text);
  static platform::GameObject& SetImage(platform::GameObject& object, std::shared_ptr<const platform::Sprite> sprite);
  // The 3D sprite renderer's sprite (whatever form the renderer holds it in).
  static void SetSprite(platform::GameObject& object, decltype(platform::SpriteRenderer::sprite) sprite);
  static platform::Color GetColor(platform::GameObject& object);
  static platform::GameObject& SetColor(platform::GameObject& object, platform::Color colour);
  static platform::GameObject& SetAlpha(platform::GameObject& object, float alpha);
  static platform::GameObject& SetGraphicAlpha(platform::GameObject& object, float alpha);
  static platform::GameObject& SetCanvasAlpha(platform::GameObject& object, float alpha);
  static platform::GameObject& ClearOnClick(platform::GameObject& object);
  // The toggle's value-change event loses every code-added handler and gets this one.
  static void OnToggle(platform::GameObject& object, std::function<void(bool)> handler);
  // One handler per event type on the object's event trigger (added when missing):
  // adding replaces what that type had; the event data is not passed on.
  static void AddEventTrigger(platform::GameObject& object, platform::PointerEventType type,
                              std::function<void()> handler);
  static void ClearEventTrigger(platform::GameObject& object, platform::PointerEventType type);
  // Destroys every child (at the end of the frame); with detachChildren they also
  // leave the object at once.
  static platform::GameObject& Clear(platform::GameObject& object, bool detachChildren);
  static void SetLayerRecursively(platform::GameObject& object, int layer);
  // By the name of a layer of platform::Layers; an unknown name is logged and changes nothing.
  static void SetLayerRecursively(platform::GameObject& object, std::string_view layerName);
  // The sprite renderer's box, or an empty box at the position when there is none,
  // grown to hold the bounds of every descendant.
  static platform::Bounds GetBounds(const platform::GameObject& object);
  static platform::Bounds GetBounds(const platform::Transform& node);
};

template <class T>
void GameObjectExtensions::BindVariable(const platform::GameObject& parent, platform::Ref<T>& variable,
                                        const std::string& nameInScene) {
  platform::GameObject* child = FindChild(parent, nameInScene);
  if (child == nullptr) {
    platform::Log::Error("BIND CANNOT FIND " + nameInScene);
    return;
  }
  variable = child->GetComponent<T>();
  if (!variable) platform::Log::Error("BIND CANNOT FIND COMPONENT IN " + nameInScene);
}

}  // namespace toolkit
