// Reward bursts: blueprint registration, flight times and landing on the end point.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/util/EffectComponents.h"
#include "toolkit/util/FlyingRewardBlueprint.h"
#include "toolkit/util/FlyingRewardSystem.h"

namespace toolkit {
namespace {

// The system sits between the two blueprints, so one is loaded before it and one after. Both share
// the inactive Coin as their particle template.
constexpr const char* kScene = R"({"objects": [
  {"name": "Coin", "active": false, "components": [{"type": "Image"}]},
  {"name": "Reward3D_FlyingRewardBlueprint", "components": [
     {"type": "FlyingRewardBlueprint", "ParticlePrefab": "Coin", "SpinIn3D": true}]},
  {"name": "Rewards", "components": [{"type": "FlyingRewardSystem"}]},
  {"name": "Reward2D_FlyingRewardBlueprint", "components": [
     {"type": "FlyingRewardBlueprint", "ParticlePrefab": "Coin"}]}
]})";

class FlyingRewardTest : public ::testing::Test {
 protected:
  // Component types have to be registered before a scene naming them is loaded, since the JSON
  // refers to them by type name.
  FlyingRewardTest() {
    platform::UiComponents::Register(runtime.registry());
    EffectComponents::Register(runtime.registry());
    runtime.AddSceneSource("Rewards", kScene);
  }
  // Not part of the constructor because it uses ASSERT, which needs a function returning void. The
  // zero step lets the components start, so the system and its list are ready afterwards.
  void Load() {
    ASSERT_TRUE(runtime.LoadScene("Rewards").ok());
    runtime.Step(0.0f);
    system = FlyingRewardSystem::Instance();
    ASSERT_NE(system, nullptr);
  }
  // The name must belong to an object in the loaded scene, as the result of Find is used
  // unchecked.
  FlyingRewardBlueprint* Blueprint(const char* name) {
    return runtime.Find(name)->GetComponent<FlyingRewardBlueprint>();
  }
  platform::Runtime runtime;
  platform::LogCapture log;
  FlyingRewardSystem* system = nullptr;
  const platform::Vector3 start{100.0f, 100.0f, 0.0f};
  const platform::Vector3 end{960.0f, 540.0f, 0.0f};
};

TEST_F(FlyingRewardTest, BlueprintsBeforeAndAfterTheSystemAreRegisteredInOrder) {
  Load();
  ASSERT_EQ(system->BlueprintList.size(), 2u);
  EXPECT_EQ(system->BlueprintList[0].first, "Reward3D_FlyingRewardBlueprint");
  EXPECT_EQ(system->BlueprintList[1].first, "Reward2D_FlyingRewardBlueprint");
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(FlyingRewardTest, ADuplicateNameIsLoggedAndTheFirstStays) {
  Load();
  FlyingRewardBlueprint* second = Blueprint("Reward2D_FlyingRewardBlueprint");
  // The second blueprint asks for a name the first one holds. The call is refused and logged, and
  // Find goes on returning the first.
  EXPECT_FALSE(system->RegisterBlueprint(*second, "Reward3D_FlyingRewardBlueprint"));
  EXPECT_TRUE(log.ContainsSubstring("is registered already"));
  EXPECT_EQ(system->Find("Reward3D_FlyingRewardBlueprint"), Blueprint("Reward3D_FlyingRewardBlueprint"));
  EXPECT_TRUE(system->RegisterBlueprint(*second, ""));  // itself again: fine
  // The repeated registration above returned true without adding a second entry.
  EXPECT_EQ(system->BlueprintList.size(), 2u);
}

TEST_F(FlyingRewardTest, ABurstReturnsItsShortestFlightAndEveryParticleLandsOnTheEnd) {
  Load();
  FlyingRewardBlueprint* blueprint = Blueprint("Reward2D_FlyingRewardBlueprint");
  // Each particle has its own flight time and the burst returns the shortest, the moment the first
  // reward arrives. Time varies between runs of the burst, so only its range of 0.9 to 1.1 s is
  // checked.
  const float shortest = system->SpawnBurst("Reward2D_FlyingRewardBlueprint", start, end, 6);
  EXPECT_GE(shortest, 0.9f);
  EXPECT_LE(shortest, 1.1f);
  const std::vector<platform::GameObject*> particles = blueprint->ParticlePool->Objects();
  ASSERT_EQ(particles.size(), 6u);
  // Until the shortest flight is over every particle is still on its way.
  for (int i = 0; i < static_cast<int>(shortest * 100.0f) - 1; ++i) runtime.Step(0.01f);
  // The loop stops at least one step early: a shortest flight of 1.0 s gives 99 steps, or 0.99 s,
  // so even the fastest particle must still be active.
  for (platform::GameObject* p : particles) EXPECT_TRUE(p->activeSelf());
  // Each lands on the end at the end of its own flight, then goes back to the pool.
  std::vector<bool> landed(particles.size(), false);
  // 40 steps add 0.4 s for the slower particles. Each position is read in the first round that
  // finds the particle switched off, before another step, and landed keeps it from being checked
  // twice.
  for (int i = 0; i < 40; ++i) {
    for (std::size_t k = 0; k < particles.size(); ++k) {
      if (particles[k]->activeSelf() || landed[k]) continue;
      landed[k] = true;
      const platform::Vector3 at = particles[k]->transform().position();
      EXPECT_NEAR(at.x, end.x, 1e-2f);
      EXPECT_NEAR(at.y, end.y, 1e-2f);
      EXPECT_NEAR(at.z, end.z, 1e-2f);
    }
    runtime.Step(0.01f);
  }
  for (bool l : landed) EXPECT_TRUE(l);
  // The next burst reuses them.
  system->SpawnBurst("Reward2D_FlyingRewardBlueprint", start, end, 6);
  // Still six: the pool had all of them back, so the second burst made no new objects.
  EXPECT_EQ(blueprint->ParticlePool->Objects().size(), 6u);
}

TEST_F(FlyingRewardTest, TheDefaultIsTheFirstRegisteredAndAnEmptyBurstGivesAHundred) {
  Load();
  // A burst of no particles has no shortest flight and returns kNoFlight. That differs from the 0
  // returned below for an unknown name, which is also logged as an error.
  EXPECT_FLOAT_EQ(system->SpawnBurst(start, end, 0), FlyingRewardBlueprint::kNoFlight);
  // The burst without a name settled on the first registered blueprint and stored it as Default.
  EXPECT_EQ(system->Default.get(), Blueprint("Reward3D_FlyingRewardBlueprint"));
  EXPECT_FLOAT_EQ(system->SpawnBurst("NoSuchBurst", start, end, 3), 0.0f);
  EXPECT_TRUE(log.ContainsSubstring("no blueprint named NoSuchBurst"));
}

TEST_F(FlyingRewardTest, ADestroyedBlueprintLeavesAndWithNoneLeftTheDefaultBurstFails) {
  Load();
  runtime.Destroy(*runtime.Find("Reward3D_FlyingRewardBlueprint"));
  runtime.Destroy(*runtime.Find("Reward2D_FlyingRewardBlueprint"));
  // Destroyed objects go during the step, and their blueprints leave the list with them. The
  // unnamed burst then has nothing to fall back on, so it logs and returns 0.
  runtime.Step(0.0f);
  EXPECT_TRUE(system->BlueprintList.empty());
  EXPECT_FLOAT_EQ(system->SpawnBurst(start, end, 6), 0.0f);
  EXPECT_TRUE(log.Contains("FlyingRewardSystem: No default flyingrewardblueprint"));
}

}  // namespace
}  // namespace toolkit
