/*
 * Hands out a switched-off copy before making another, so the pool grows only while all its live
 * copies are in use.
 */
#include "toolkit/util/GameObjectUIPool.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace toolkit {

platform::GameObject* GameObjectUIPool::Spawn() {
  if (platform::GameObject* free = Pool.FirstFree()) {
    free->SetActive(true);
    return free;
  }
  // The template is needed only from here on: free copies are still handed out after it is gone.
  const platform::GameObject* prefab = Prefab.get();
  if (prefab == nullptr) {
    platform::Log::Error("Create From Template failed: Prefab not found: ");
    return nullptr;
  }
  platform::GameObject* parent = ParentNode.get();
  platform::GameObject& object =
      prefab->runtime().Instantiate(*prefab, parent != nullptr ? &parent->transform() : nullptr);
  object.SetActive(true);
  Pool.Add(object);
  return &object;
}

}  // namespace toolkit
