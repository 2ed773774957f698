#pragma once
// FlyingRewardSystem: the scene's registry of reward-burst styles by name, in the
// order they registered. It collects the blueprints already in the loaded scenes
// when it is created; later ones register themselves, and a destroyed one leaves.
// The first registered blueprint is the default.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace toolkit {

class FlyingRewardBlueprint;

class FlyingRewardSystem : public platform::Component {
 public:
  static FlyingRewardSystem* Instance() { return instance_.get(); }

  void OnCreate() override;
  void OnDestroy() override;

  // Name "" means the blueprint's object name. A name taken by another blueprint is
  // logged and refused (the first stays); registering the same one again is fine.
  bool RegisterBlueprint(FlyingRewardBlueprint& frb, const std::string& name);
  void UnregisterBlueprint(const FlyingRewardBlueprint& frb);
  FlyingRewardBlueprint* Find(const std::string& name) const;

  // The burst of the default blueprint; 0 with an error when there is none.
  float SpawnBurst(platform::Vector3 start, platform::Vector3 end, int particlecount);
  // An unknown name is logged and makes nothing (0).
  float SpawnBurst(const std::string& frbname, platform::Vector3 start, platform::Vector3 end, int particlecount);
  float SpawnBurst(FlyingRewardBlueprint& frb, platform::Vector3 start, platform::Vector3 end, int particlecount);

  std::vector<std::pair<std::string, platform::Ref<FlyingRewardBlueprint>>> BlueprintList;
  platform::Ref<FlyingRewardBlueprint> Default;

 private:
  static inline platform::Ref<FlyingRewardSystem> instance_;
};

}  // namespace toolkit
