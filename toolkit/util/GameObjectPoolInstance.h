#pragma once
// GameObjectPoolInstance: a scene component that owns a GameObjectPool of its
// Prefab, parented to itself; the pool's objects go with it.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "toolkit/util/GameObjectPool.h"

namespace toolkit {

class GameObjectPoolInstance : public platform::Component {
 public:
  void OnCreate() override;
  void OnDestroy() override;
  // Without a template logs "GameObjectPool: No prefab" and gives null.
  platform::GameObject* Spawn();

  std::optional<GameObjectPool> Pool;
  platform::Ref<platform::GameObject> Prefab;
};

}  // namespace toolkit
