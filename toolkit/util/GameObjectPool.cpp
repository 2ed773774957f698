/*
 * Hands out copies of a template object, reusing a free one before instantiating another. The
 * constructor and Spawn both go through Create, which parents each new copy and records it in
 * Pool.
 */
#include "toolkit/util/GameObjectPool.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace toolkit {

GameObjectPool::GameObjectPool(platform::GameObject& prefab, int preallocatecount, platform::Transform* parent,
                               bool spawnRelativeToParent)
    : Prefab(&prefab), ParentNode(parent), WorldPositionStays(!spawnRelativeToParent) {
  for (int i = 0; i < preallocatecount; ++i) {
    if (platform::GameObject* object = Create()) object->SetActive(false);
  }
}

// Null comes back only when no copy is free and the template is gone; free copies are still handed
// out without it.
platform::GameObject* GameObjectPool::Spawn() {
  platform::GameObject* object = Pool.FirstFree();
  if (object == nullptr) object = Create();
  if (object != nullptr) object->SetActive(true);
  return object;
}

platform::GameObject* GameObjectPool::Create() {
  const platform::GameObject* prefab = Prefab.get();
  if (prefab == nullptr) {
    platform::Log::Error("GameObjectPool: the template is gone");
    return nullptr;
  }
  platform::GameObject& object = prefab->runtime().Instantiate(*prefab);
  if (platform::Transform* parent = ParentNode.get()) object.transform().SetParent(parent, WorldPositionStays);
  Pool.Add(object);
  return &object;
}

}  // namespace toolkit
