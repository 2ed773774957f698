#pragma once
// GameObjectPool: copies of a template, switched off when free and on when in use
// (see PooledObjects). New copies go under ParentNode when there is one, keeping
// their world position unless the pool spawns relative to the parent.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "toolkit/util/PooledObjects.h"

namespace toolkit {

class GameObjectPool {
 public:
  // Makes `preallocatecount` copies at once, each switched off.
  GameObjectPool(platform::GameObject& prefab, int preallocatecount, platform::Transform* parent,
                 bool spawnRelativeToParent = false);

  // A free copy (made when none is free), switched on; null when the template is gone.
  platform::GameObject* Spawn();
  void HideAll() { Pool.HideAll(); }
  void DestroyAll() { Pool.DestroyAll(); }
  std::vector<platform::GameObject*> Objects() { return Pool.Live(); }

  platform::Ref<platform::GameObject> Prefab;
  platform::Ref<platform::Transform> ParentNode;
  PooledObjects Pool;
  bool WorldPositionStays = true;

 private:
  platform::GameObject* Create();
};

}  // namespace toolkit
