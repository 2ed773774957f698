#pragma once
// GameObjectComponentPool<T>: a pool of copies of a template handed out as their
// component T (see PooledObjects for reuse). New copies go under the parent when
// there is one, keeping their world position.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "toolkit/util/PooledObjects.h"

namespace toolkit {

template <class T>
class GameObjectComponentPool {
 public:
  // Makes `preallocatecount` copies at once, each switched off.
  GameObjectComponentPool(platform::GameObject& prefab, int preallocatecount, platform::Transform* parent)
      : Prefab(&prefab), ParentNode(parent) {
    for (int i = 0; i < preallocatecount; ++i) {
      if (T* component = Create()) component->gameObject().SetActive(false);
    }
  }

  // The component of a free copy (made when none is free), switched on.
  T* Spawn() {
    platform::GameObject* free = Pool.FirstFree();
    T* component = free != nullptr ? free->GetComponent<T>() : Create();
    if (component != nullptr) component->gameObject().SetActive(true);
    return component;
  }
  void HideAll() { Pool.HideAll(); }
  void DestroyAll() { Pool.DestroyAll(); }
  std::vector<T*> Components() {
    std::vector<T*> out;
    for (platform::GameObject* object : Pool.Live()) {
      if (T* component = object->GetComponent<T>()) out.push_back(component);
    }
    return out;
  }

  platform::Ref<platform::GameObject> Prefab;
  platform::Ref<platform::Transform> ParentNode;
  PooledObjects Pool;

 private:
  T* Create() {
    const platform::GameObject* prefab = Prefab.get();
    if (prefab == nullptr) {
      platform::Log::Error("GameObjectComponentPool: the template is gone");
      return nullptr;
    }
    platform::GameObject& object = prefab->runtime().Instantiate(*prefab);
    T* component = object.GetComponent<T>();
    if (component == nullptr) {
      platform::Log::Error("GameObjectComponentPool: " + prefab->name() + " has no such component");
      object.runtime().Destroy(object);
      return nullptr;
    }
    if (platform::Transform* parent = ParentNode.get()) object.transform().SetParent(parent, true);
    Pool.Add(object);
    return component;
  }
};

}  // namespace toolkit
