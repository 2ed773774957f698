/*
 * Launches pooled particles from one point to another by layering relative move tweens that sum to
 * the whole trip. OnCreate builds the pool and joins the reward system, SpawnBurst draws durations
 * for each particle, and SpawnParticle places one copy and starts its tweens. The last tween
 * switches the copy off, which ends its flight without the caller's help.
 */
#include "toolkit/util/FlyingRewardBlueprint.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "toolkit/util/CameraControl.h"
#include "toolkit/util/FlyingRewardSystem.h"

namespace toolkit {

namespace {

constexpr float kMaxSpin = 720.0f;

// Particles face the main camera: the published one, else the first of the loaded scenes.
platform::Quaternion MainCameraRotation(platform::Runtime& runtime) {
  // The rotation is read once per spawn, so a particle in flight doesn't follow later camera
  // turns.
  if (const platform::Camera* camera = CameraControl::Camera()) return camera->transform().rotation();
  const std::vector<platform::Camera*> cameras = runtime.FindObjectsOfType<platform::Camera>();
  return cameras.empty() ? platform::Quaternion::Identity() : cameras.front()->transform().rotation();
}

}  // namespace

void FlyingRewardBlueprint::OnCreate() {
  if (OverrideParentTransformForSpawns.get() == nullptr) OverrideParentTransformForSpawns = &transform();
  if (platform::GameObject* prefab = ParticlePrefab.get()) {
    // Zero copies are made up front, and false keeps their world position when they are parented.
    // Without a prefab the pool stays empty and SpawnParticle reports it.
    ParticlePool.emplace(*prefab, 0, OverrideParentTransformForSpawns.get(), false);
  }
  // A system made later collects the blueprints already there.
  if (FlyingRewardSystem* system = FlyingRewardSystem::Instance()) system->RegisterBlueprint(*this, "");
}

// The spawn parent may be another object's node, so the copies are destroyed here and not left to
// go with this object.
void FlyingRewardBlueprint::OnDestroy() {
  if (FlyingRewardSystem* system = FlyingRewardSystem::Instance()) system->UnregisterBlueprint(*this);
  if (ParticlePool) ParticlePool->DestroyAll();
  ParticlePool.reset();
}

// With ratio 0.1, a draw of 0.75 gives 1 - 0.1 + 0.15 = 1.05.
float FlyingRewardBlueprint::Variance(float ratio) {
  return 1.0f - ratio + 2.0f * ratio * static_cast<float>(runtime().random().Value());
}

float FlyingRewardBlueprint::SpawnBurst(platform::Vector3 start, platform::Vector3 end, int particlecount) {
  float shortest = kNoFlight;
  for (int i = 0; i < particlecount; ++i) {
    const float initial = InitialExplosionDuration * Variance(InitialExplosionDurationVarianceRatio);
    const float total = TotalDuration * Variance(TotalDurationVarianceRatio);
    // Failed spawns don't count, so a zero or negative count, or no success at all, returns
    // kNoFlight.
    if (SpawnParticle(start, end, initial, total) != nullptr) shortest = std::min(shortest, total);
  }
  return shortest;
}

platform::GameObject* FlyingRewardBlueprint::SpawnParticle(platform::Vector3 start, platform::Vector3 end,
                                                            float initialexplosionduration, float totalduration) {
  if (!ParticlePool) {
    platform::Log::Error("FlyingRewardBlueprint: " + gameObject().name() + " has no particle template");
    return nullptr;
  }
  platform::GameObject* particle = ParticlePool->Spawn();
  if (particle == nullptr) return nullptr;
  platform::Transform& node = particle->transform();
  // The moves are relative, so a tween left from an earlier flight would add its offset and make
  // the particle miss the end.
  platform::Tweens::Kill(node);
  node.SetPosition(start);
  node.SetRotation(MainCameraRotation(runtime()));

  platform::Random& random = runtime().random();
  // Braces evaluate the three draws left to right, which keeps a seeded run repeatable.
  platform::Vector3 direction{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  const float length = direction.Length();
  // A draw too close to zero can't be normalised, so that particle gets no spray and flies
  // straight.
  direction = length > 0.00001f ? direction * (1.0f / length) : platform::Vector3::Zero();
  const platform::Vector3 spray = direction * (SpraySize * Variance(SpraySizeVarianceRatio));

  // Out, drift and pull add up to end - start after totalduration.
  platform::Tweens::MoveBy(node, spray, initialexplosionduration)->SetEase(platform::Ease::OutExpo);
  platform::Tweens::MoveBy(node, spray, totalduration)->SetEase(platform::Ease::Linear);
  // The two moves above add the spray twice, so the pull takes it off twice. Along one axis, from
  // 0 to 100 with a spray of 60: 60 + 60 - 20 = 100.
  auto pull = platform::Tweens::MoveBy(node, end - start - spray * 2.0f, totalduration);
  pull->SetEase(platform::Ease::InCubic);
  if (SpinIn3D) {
    const platform::Vector3 spin{random.Range(-kMaxSpin, kMaxSpin), random.Range(-kMaxSpin, kMaxSpin),
                                 random.Range(-kMaxSpin, kMaxSpin)};
    platform::Tweens::LocalRotateBy(node, spin, totalduration)->SetEase(platform::Ease::Linear);
  }
  // The callback holds a Ref, not the raw pointer, because the particle may be destroyed before
  // the pull completes.
  platform::Ref<platform::GameObject> ref(particle);
  pull->OnComplete([ref] {
    if (platform::GameObject* done = ref.get()) done->SetActive(false);
  });
  return particle;
}

}  // namespace toolkit
