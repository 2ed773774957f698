/*
 * One press launches two bursts of six particles each, both from (100, 100) to (960, 540); without
 * a FlyingRewardSystem instance the press does nothing.
 */
#include "toolkit/demo/FlyingRewardExample.h"

#include "toolkit/util/FlyingRewardSystem.h"

namespace toolkit {

void FlyingRewardExample::Init() {
  BindButton("Button", [] {
    FlyingRewardSystem* rewards = FlyingRewardSystem::Instance();
    if (rewards == nullptr) return;
    const platform::Vector3 from{100.0f, 100.0f, 0.0f};
    const platform::Vector3 to{960.0f, 540.0f, 0.0f};
    rewards->SpawnBurst("Reward3D_FlyingRewardBlueprint", from, to, kParticles);
    rewards->SpawnBurst("Reward2D_FlyingRewardBlueprint", from, to, kParticles);
  });
}

}  // namespace toolkit
