#pragma once
// FlyingRewardBlueprint: one style of reward burst. Each particle (a pooled copy
// of ParticlePrefab) bursts out from the start, drifts, and is pulled in to land
// exactly on the end point, then switches itself off. Blueprints are found by name
// through FlyingRewardSystem; each registers itself under its object's name.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "toolkit/util/GameObjectPool.h"

namespace toolkit {

class FlyingRewardBlueprint : public platform::Component {
 public:
  // Returned when a burst makes no particle.
  static constexpr float kNoFlight = 100.0f;

  void OnCreate() override;
  void OnDestroy() override;

  // `particlecount` particles from start to end (world positions); the shortest
  // flight time in seconds, at most kNoFlight.
  float SpawnBurst(platform::Vector3 start, platform::Vector3 end, int particlecount);
  platform::GameObject* SpawnParticle(platform::Vector3 start, platform::Vector3 end,
                                      float initialexplosionduration, float totalduration);

  platform::Ref<platform::GameObject> ParticlePrefab;
  platform::Ref<platform::Transform> OverrideParentTransformForSpawns;
  std::optional<GameObjectPool> ParticlePool;
  float SpraySize = 60.0f;
  float SpraySizeVarianceRatio = 0.1f;
  float InitialExplosionDuration = 0.5f;
  float InitialExplosionDurationVarianceRatio = 0.1f;
  float TotalDuration = 1.0f;
  float TotalDurationVarianceRatio = 0.1f;
  bool SpinIn3D = false;

 private:
  // A factor uniform in [1 - ratio, 1 + ratio].
  float Variance(float ratio);
};

}  // namespace toolkit
