#pragma once
// Puts the pools, reward bursts and small effects into a runtime's registry:
//   "GameObjectPoolInstance"  Prefab (path)
//   "FlyingRewardSystem"
//   "FlyingRewardBlueprint"   ParticlePrefab, OverrideParentTransformForSpawns (paths), SpraySize,
//                             SpraySizeVarianceRatio, InitialExplosionDuration,
//                             InitialExplosionDurationVarianceRatio, TotalDuration,
//                             TotalDurationVarianceRatio, SpinIn3D
//   "fadein"                  backgroundImage (path)
//   "OscillatorFade"          OneCycleDuration, AlphaStart, AlphaEnd, Yoyo
//   "OscillatorSine"          OneCycleDuration, Amplitude
//   "ContinuousRotation"      RotationSpeed
//   "SpriteBurst"             Sprite, Color, Count, Speed, Size, Lifetime, Gravity
//   "RemoveTestArt", "Animation_DeactivateOnComplete", "screenshot"
namespace platform {
class ComponentRegistry;
}

namespace toolkit {

class EffectComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace toolkit
