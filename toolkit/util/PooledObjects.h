#pragma once
// PooledObjects: the list every pool keeps, with the reuse rule they share. An
// object whose own active flag is off is free; taking one gives the first free
// object in creation order. An object destroyed from outside is dropped from the
// list when next met, never handed out.
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace toolkit {

class PooledObjects {
 public:
  // The first free object, or null when every live one is in use.
  platform::GameObject* FirstFree();
  platform::GameObject* FirstActive();
  void Add(platform::GameObject& object) { objects_.emplace_back(&object); }
  void HideAll();
  void DestroyAll();
  // The live objects, in creation order.
  std::vector<platform::GameObject*> Live();
  std::size_t size() { return Live().size(); }

 private:
  void DropDead();
  std::vector<platform::Ref<platform::GameObject>> objects_;
};

}  // namespace toolkit
