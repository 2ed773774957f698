#pragma once
// ChildDict: a ComponentEx that finds descendants by name or path ("A/B") and
// caches the hits, binds buttons to callbacks with a default click sound, sets
// labels, animates button presses and keeps a row of cloned children.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"
#include "platform/ui/PointerEventData.h"
#include "toolkit/ComponentEx.h"
#include "toolkit/GameObjectExtensions.h"

namespace platform {
class Button;
}

namespace toolkit {

class ChildDict : public ComponentEx {
 public:
  using Callback = std::function<void()>;
  using PointerCallback = std::function<void(const platform::PointerEventData&)>;
  using AudioPlayHook = std::function<void(const std::string& soundName)>;
  using HasAudioHook = std::function<bool(const platform::GameObject& button)>;

  // Depth first: the direct lookup (a child of that name, or a relative path) at
  // each level before descending into the children in sibling order.
  static platform::Transform* FindChild(const platform::Transform& node, std::string_view childName);
  static platform::GameObject* FindChild(const platform::GameObject& object, std::string_view childName);
  template <class T>
  static T* FindChild(const platform::GameObject& object, std::string_view childName) {
    platform::GameObject* hit = FindChild(object, childName);
    return hit != nullptr ? hit->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* FindChild(const platform::Transform& node, std::string_view childName) {
    return FindChild<T>(node.gameObject(), childName);
  }

  // The descendant, cached under "Transform_" + name; null (no log) when missing.
  platform::GameObject* Get(const std::string& name);
  // Its component T, cached under "Generic_" + T's full name + name.
  template <class T>
  T* Get(const std::string& name);
  platform::Transform* GetUncached(const std::string& name) const { return FindChild(transform(), name); }
  // Logs "CANNOT FIND " / "CANNOT FIND COMPONENT " + name when missing.
  template <class T>
  T* GetUncached(const std::string& name) const;
  // Leaves `variable` unchanged when the descendant is missing.
  template <class T>
  void BindVar(platform::Ref<T>& variable, const std::string& nameInScene) const;

  void SetLabel(const std::string& name, const std::string& text);

  // Click sound first, then `callback`; binding twice runs both.
  void BindButton(const std::string& buttonname, Callback callback);
  void BindButton(platform::GameObject* ButtonGO, Callback callback);
  void ClearButtonListeners(platform::GameObject* ButtonGO);
  void BindSlider(const std::string& slidername, PointerCallback callback, platform::PointerEventType eventType);
  static void AddEventTrigger(platform::GameObject* object, PointerCallback callback,
                              platform::PointerEventType eventType);
  void AnimateButtonDefault(const std::string& buttonname, float maxscale, float expandduration,
                            float shrinkduration);
  static void EnsureCollectionMatches(platform::Transform& parent, int desiredcount);

  // Set by the sound service; all empty until then (no sound).
  static const AudioPlayHook& ButtonAudioPlayOverride() { return audioPlay_; }
  static void SetButtonAudioPlayOverride(AudioPlayHook hook) { audioPlay_ = std::move(hook); }
  static const HasAudioHook& ButtonHasAudioOverride() { return hasAudio_; }
  static void SetButtonHasAudioOverride(HasAudioHook hook) { hasAudio_ = std::move(hook); }
  static const std::string& ButtonAudioNameOverride() { return audioName_; }
  static void SetButtonAudioNameOverride(std::string name) { audioName_ = std::move(name); }

  void OnDestroy() override;
  virtual void EVENT_KeyPressed(int keyCode) { (void)keyCode; }

  std::size_t boundButtonCount() const { return BoundButtons.size(); }

 private:
  platform::Object* FindInCache(const std::string& cachename) const;
  void BindButtonAudio(platform::Button& button, const std::string& audioName);
  static bool ButtonHasAudio(const platform::GameObject& object);
  static void ButtonAudioPlay(const std::string& audioName);

  std::unordered_map<std::string, platform::Ref<platform::Object>> CachedDictionary;
  std::vector<platform::Ref<platform::Button>> BoundButtons;

  static inline AudioPlayHook audioPlay_;
  static inline HasAudioHook hasAudio_;
  static inline std::string audioName_;
};

template <class T>
T* ChildDict::Get(const std::string& name) {
  const std::string key = "Generic_" + platform::TypeName<T>() + name;
  if (platform::Object* cached = FindInCache(key)) return dynamic_cast<T*>(cached);
  T* found = GetUncached<T>(name);
  if (found != nullptr) CachedDictionary[key] = platform::Ref<platform::Object>(found);
  return found;
}

template <class T>
T* ChildDict::GetUncached(const std::string& name) const {
  platform::Transform* hit = FindChild(transform(), name);
  if (hit == nullptr) {
    platform::Log::Error("CANNOT FIND " + name);
    return nullptr;
  }
  T* component = hit->gameObject().template GetComponent<T>();
  if (component == nullptr) platform::Log::Error("CANNOT FIND COMPONENT " + name);
  return component;
}

template <class T>
void ChildDict::BindVar(platform::Ref<T>& variable, const std::string& nameInScene) const {
  GameObjectExtensions::BindVariable(gameObject(), variable, nameInScene);
}

}  // namespace toolkit
