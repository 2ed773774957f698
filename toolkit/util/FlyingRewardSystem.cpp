/*
 * Keeps a list of named blueprints and forwards burst requests to one of them. The three
 * SpawnBurst overloads differ in how they choose: by cached default, by name or directly, and the
 * first two end in the third. The list holds Refs and not ownership, so lookups skip entries whose
 * blueprint is gone.
 */
#include "toolkit/util/FlyingRewardSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/util/FlyingRewardBlueprint.h"

namespace toolkit {

void FlyingRewardSystem::OnCreate() {
  instance_ = this;
  for (FlyingRewardBlueprint* blueprint : runtime().FindObjectsOfType<FlyingRewardBlueprint>(true)) {
    // A blueprint not yet created is skipped; its own OnCreate registers it, since instance_ is
    // already set above.
    if (blueprint->created()) RegisterBlueprint(*blueprint, "");
  }
}

void FlyingRewardSystem::OnDestroy() {
  // A newer system may have taken over instance_, and destroying the older one must not clear it.
  if (instance_.get() == this) instance_ = nullptr;
}

bool FlyingRewardSystem::RegisterBlueprint(FlyingRewardBlueprint& frb, const std::string& name) {
  // The key is copied now, so renaming the object later doesn't change the name it is found by.
  const std::string key = name.empty() ? frb.gameObject().name() : name;
  if (FlyingRewardBlueprint* taken = Find(key)) {
    if (taken == &frb) return true;
    platform::Log::Error("FlyingRewardSystem: a blueprint named " + key + " is registered already");
    return false;
  }
  BlueprintList.emplace_back(key, platform::Ref<FlyingRewardBlueprint>(&frb));
  return true;
}

void FlyingRewardSystem::UnregisterBlueprint(const FlyingRewardBlueprint& frb) {
  // One blueprint may be listed under several names, so every matching entry goes.
  std::erase_if(BlueprintList, [&frb](const auto& entry) { return entry.second.get() == &frb; });
  if (Default.get() == &frb) Default = nullptr;
}

FlyingRewardBlueprint* FlyingRewardSystem::Find(const std::string& name) const {
  for (const auto& [key, blueprint] : BlueprintList) {
    if (key == name && blueprint.get() != nullptr) return blueprint.get();
  }
  return nullptr;
}

float FlyingRewardSystem::SpawnBurst(platform::Vector3 start, platform::Vector3 end, int particlecount) {
  if (Default.get() == nullptr) {
    auto first = std::find_if(BlueprintList.begin(), BlueprintList.end(),
                              [](const auto& entry) { return entry.second.get() != nullptr; });
    if (first == BlueprintList.end()) {
      platform::Log::Error("FlyingRewardSystem: No default flyingrewardblueprint");
      return 0.0f;
    }
    // The choice is kept for later bursts until that blueprint is unregistered or gone; then the
    // first live entry is picked again.
    Default = first->second;
  }
  return SpawnBurst(*Default, start, end, particlecount);
}

float FlyingRewardSystem::SpawnBurst(const std::string& frbname, platform::Vector3 start, platform::Vector3 end,
                                     int particlecount) {
  FlyingRewardBlueprint* blueprint = Find(frbname);
  // Failure returns 0, unlike the kNoFlight of a blueprint that made no particle.
  if (blueprint == nullptr) {
    platform::Log::Error("FlyingRewardSystem: no blueprint named " + frbname);
    return 0.0f;
  }
  return SpawnBurst(*blueprint, start, end, particlecount);
}

float FlyingRewardSystem::SpawnBurst(FlyingRewardBlueprint& frb, platform::Vector3 start, platform::Vector3 end,
                                     int particlecount) {
  return frb.SpawnBurst(start, end, particlecount);
}

}  // namespace toolkit
