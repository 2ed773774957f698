/*
 * Binds string names to component types and to pointers to their public members, so a registry can
 * refer to both by name. Register does it all in one pass and keeps no state of its own. The names
 * are string literals separate from the C++ identifiers, so renaming a member leaves its
 * registered name as it was.
 */
#include "toolkit/util/EffectComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Sprite.h"
#include "toolkit/util/Animation_DeactivateOnComplete.h"
#include "toolkit/util/ContinuousRotation.h"
#include "toolkit/util/FlyingRewardBlueprint.h"
#include "toolkit/util/FlyingRewardSystem.h"
#include "toolkit/util/GameObjectPoolInstance.h"
#include "toolkit/util/OscillatorFade.h"
#include "toolkit/util/OscillatorSine.h"
#include "toolkit/util/RemoveTestArt.h"
#include "toolkit/util/SpriteBurst.h"
#include "toolkit/util/fadein.h"
#include "toolkit/util/screenshot.h"

namespace toolkit {

void EffectComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<GameObjectPoolInstance>("GameObjectPoolInstance").Field("Prefab", &GameObjectPoolInstance::Prefab);
  // BlueprintList and Default are public but get no field here, because the system fills them at
  // run time as blueprints register and bursts are requested.
  registry.Register<FlyingRewardSystem>("FlyingRewardSystem");
  // ParticlePool is left out because OnCreate builds it from ParticlePrefab and the parent
  // override, so those two must be set before OnCreate runs. The ratios are fractions: 0.1 varies
  // a value by up to 10 percent either way.
  registry.Register<FlyingRewardBlueprint>("FlyingRewardBlueprint")
      .Field("ParticlePrefab", &FlyingRewardBlueprint::ParticlePrefab)
      .Field("OverrideParentTransformForSpawns", &FlyingRewardBlueprint::OverrideParentTransformForSpawns)
      .Field("SpraySize", &FlyingRewardBlueprint::SpraySize)
      .Field("SpraySizeVarianceRatio", &FlyingRewardBlueprint::SpraySizeVarianceRatio)
      .Field("InitialExplosionDuration", &FlyingRewardBlueprint::InitialExplosionDuration)
      .Field("InitialExplosionDurationVarianceRatio", &FlyingRewardBlueprint::InitialExplosionDurationVarianceRatio)
      .Field("TotalDuration", &FlyingRewardBlueprint::TotalDuration)
      .Field("TotalDurationVarianceRatio", &FlyingRewardBlueprint::TotalDurationVarianceRatio)
      .Field("SpinIn3D", &FlyingRewardBlueprint::SpinIn3D);
  registry.Register<fadein>("fadein").Field("backgroundImage", &fadein::backgroundImage);
  registry.Register<OscillatorFade>("OscillatorFade")
      .Field("OneCycleDuration", &OscillatorFade::OneCycleDuration)
      .Field("AlphaStart", &OscillatorFade::AlphaStart)
      .Field("AlphaEnd", &OscillatorFade::AlphaEnd)
      .Field("Yoyo", &OscillatorFade::Yoyo);
  registry.Register<OscillatorSine>("OscillatorSine")
      .Field("OneCycleDuration", &OscillatorSine::OneCycleDuration)
      .Field("Amplitude", &OscillatorSine::Amplitude);
  // The value counts degrees per fixed step, not per second: at 2, a quarter turn takes 45 steps.
  registry.Register<ContinuousRotation>("ContinuousRotation").Field("RotationSpeed", &ContinuousRotation::RotationSpeed);
  registry.Register<SpriteBurst>("SpriteBurst")
      .Field("Sprite", &SpriteBurst::Sprite)
      .Field("Color", &SpriteBurst::Color)
      .Field("Count", &SpriteBurst::Count)
      .Field("Speed", &SpriteBurst::Speed)
      .Field("Size", &SpriteBurst::Size)
      .Field("Lifetime", &SpriteBurst::Lifetime)
      .Field("Gravity", &SpriteBurst::Gravity);
  // The last three are registered by type name alone, with no field to set.
  registry.Register<RemoveTestArt>("RemoveTestArt");
  registry.Register<screenshot>("screenshot");
  registry.Register<Animation_DeactivateOnComplete>("Animation_DeactivateOnComplete");
}

}  // namespace toolkit
