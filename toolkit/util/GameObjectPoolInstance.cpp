/*
 * Creates the pool when the component is created or, if there was no prefab then, at the first
 * Spawn, and empties it when the component is destroyed.
 */
#include "toolkit/util/GameObjectPoolInstance.h"

#include "platform/core/Log.h"

namespace toolkit {

void GameObjectPoolInstance::OnCreate() {
  if (platform::GameObject* prefab = Prefab.get()) Pool.emplace(*prefab, 0, &transform(), false);
}

platform::GameObject* GameObjectPoolInstance::Spawn() {
  if (!Pool) {
    platform::GameObject* prefab = Prefab.get();
    if (prefab == nullptr) {
      platform::Log::Error("GameObjectPool: No prefab");
      return nullptr;
    }
    Pool.emplace(*prefab, 0, nullptr, false);
  }
  return Pool->Spawn();
}

void GameObjectPoolInstance::OnDestroy() {
  // DestroyAll needs the pool's list, so the pool itself is dropped afterwards.
  if (Pool) Pool->DestroyAll();
  Pool.reset();
}

}  // namespace toolkit
