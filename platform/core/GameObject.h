/*
 * Owns its components through unique_ptr and hands out plain pointers and references to them. Both
 * forms of AddComponent end in Attach. Lookups walk components_ with dynamic_cast, so T may also
 * be a base class or an interface, and the tree searches repeat that lookup along the Transform's
 * child or parent links. Component::GetComponent is defined here because it needs the complete
 * GameObject.
 */
#pragma once
// GameObject: a named node of a scene (or a template in no scene) holding
// components; its Transform is always the first. Created by the Runtime only.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Runtime;
class Scene;

class GameObject final : public Object {
  // Only this class and its friends can name Key, and its explicit constructor stops others from
  // passing {} instead. The GameObject constructor can therefore be public, as std::make_unique
  // needs, without letting everyone create objects.
  struct Key {
    explicit Key() = default;
  };

 public:
  GameObject(Key, Runtime& runtime, std::string name);
  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Runtime& runtime() const { return *runtime_; }
  Transform& transform() const { return *transform_; }
  // The loaded scene it belongs to; null for templates and objects being built.
  Scene* scene() const { return scene_; }
  bool isTemplate() const { return scene_ == nullptr; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from platform::Component");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties the pointer. The component itself stays where it is on the
    // heap, so the reference remains good.
    T& result = *component;
    Attach(std::move(component));
    return result;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  // Returns the first match in the order of attachment, or null. The Transform comes first, so
  // GetComponent<Component>() returns it.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* hit = dynamic_cast<T*>(c.get())) return hit;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* hit = dynamic_cast<T*>(c.get())) out.push_back(hit);
    }
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  // Adding a component can reallocate this vector and invalidate iterators, so a loop that calls
  // out to other code should copy what it needs first, as DeliverMessage does.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the handlers for `method` on this object's components. With
  // requireReceiver, a message nobody handles logs an error.
  void SendMessage(std::string_view method, const std::any& argument = {}, bool requireReceiver = false);
  // The same on this object and every active descendant.
  void BroadcastMessage(std::string_view method, const std::any& argument = {}, bool requireReceiver = false);

 private:
  friend class Runtime;
  friend class Transform;
  Component& Attach(std::unique_ptr<Component> component);
  int DeliverMessage(std::string_view method, const std::any& argument, bool recurse);

  Runtime* runtime_;
  std::string name_;
  // Not owning: the first entry of components_ holds the Transform.
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  // The object's own switch. SetActive writes only this one and leaves activeInHierarchy_ to what
  // follows from OnActiveChanged.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int layer_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  // Attach sets owner_ after the component has been constructed, so a component cannot use this in
  // its constructor.
  return owner_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search for its whole subtree, and the caller one level up goes on
  // with the next sibling.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->children()) {
    // A match deep under the first child wins over one directly on the second child.
    if (T* hit = child->gameObject().GetComponentInChildren<T>(includeInactive)) return hit;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* own : GetComponents<T>()) out.push_back(own);
  for (Transform* child : transform_->children()) {
    // Each child's whole subtree is added before the next child: if A has children B and C, and B
    // has child D, the order is A, B, D, C.
    for (T* hit : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(hit);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object, so its own component counts. Unlike the searches downwards, this one
  // does not look at whether objects are active.
  for (const Transform* node = transform_; node != nullptr; node = node->parent()) {
    if (T* hit = node->gameObject().GetComponent<T>()) return hit;
  }
  return nullptr;
}

}  // namespace platform
