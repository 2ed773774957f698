/*
 * Holds the objects by Ref in the order they were added. Each query first runs DropDead, directly
 * or through Live, which is why the loops here can dereference the entries without a null check.
 */
#include "toolkit/util/PooledObjects.h"

#include "platform/core/Runtime.h"

namespace toolkit {

void PooledObjects::DropDead() {
  // Destroy is deferred to the end of the frame: one asked for already counts as gone.
  std::erase_if(objects_, [](const platform::Ref<platform::GameObject>& ref) {
    const platform::GameObject* object = ref.get();
    return object == nullptr || object->destroyRequested();
  });
}

platform::GameObject* PooledObjects::FirstFree() {
  DropDead();
  for (const auto& ref : objects_) {
    // This is the object's own flag: a copy hidden only by an inactive parent still counts as in
    // use.
    if (!ref->activeSelf()) return ref.get();
  }
  return nullptr;
}

platform::GameObject* PooledObjects::FirstActive() {
  DropDead();
  for (const auto& ref : objects_) {
    if (ref->activeSelf()) return ref.get();
  }
  return nullptr;
}

void PooledObjects::HideAll() {
  for (platform::GameObject* object : Live()) object->SetActive(false);
}

void PooledObjects::DestroyAll() {
  for (platform::GameObject* object : Live()) object->runtime().Destroy(*object);
  // Emptied at once, although the objects themselves last until the end of the frame.
  objects_.clear();
}

std::vector<platform::GameObject*> PooledObjects::Live() {
  DropDead();
  std::vector<platform::GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& ref : objects_) out.push_back(ref.get());
  return out;
}

}  // namespace toolkit
