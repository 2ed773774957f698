#pragma once
// GameObjectUIPool: UI copies of a template under a parent object, kept at their
// local placement; nothing is made in advance (see PooledObjects for reuse).
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "toolkit/util/PooledObjects.h"

namespace toolkit {

class GameObjectUIPool {
 public:
  GameObjectUIPool(platform::GameObject* parentnode, platform::GameObject* prefab)
      : ParentNode(parentnode), Prefab(prefab) {}

  // A free copy (made when none is free), switched on. Without a template: logs
  // "Create From Template failed: Prefab not found: " and gives null.
  platform::GameObject* Spawn();
  void HideAll() { Pool.HideAll(); }
  platform::GameObject* GetFirstActive() { return Pool.FirstActive(); }
  std::vector<platform::GameObject*> Objects() { return Pool.Live(); }

  platform::Ref<platform::GameObject> ParentNode;
  platform::Ref<platform::GameObject> Prefab;
  PooledObjects Pool;
};

}  // namespace toolkit
