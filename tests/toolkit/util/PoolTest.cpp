// The pools' reuse rule and their differences in making and parenting objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/util/EffectComponents.h"
#include "toolkit/util/GameObjectComponentPool.h"
#include "toolkit/util/GameObjectPool.h"
#include "toolkit/util/GameObjectPoolInstance.h"
#include "toolkit/util/GameObjectUIPool.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;

// The prefab sits at (1, 2, 3) and the parent at x = 10, so keeping the world position and keeping
// the local one give different results. The runtime is declared first because the prefab and the
// parent are created from it.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    platform::UiComponents::Register(runtime.registry());
    EffectComponents::Register(runtime.registry());
    prefab.AddComponent<platform::Image>();
    prefab.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
  }
  platform::Runtime runtime;
  platform::LogCapture log;
  platform::GameObject& prefab = runtime.CreateTemplate("Marker");
  platform::GameObject& parent = runtime.CreateGameObject("Markers");
};

// An object's active flag is also the pool's mark for free or busy: inactive ones are waiting, and
// Spawn switches the first of them on. The count stays at 3 because nothing new had to be made.
TEST_F(PoolTest, PreallocatedObjectsWaitSwitchedOffAndTheFirstIsHandedOutFirst) {
  GameObjectPool pool(prefab, 3, nullptr);
  const std::vector<platform::GameObject*> made = pool.Objects();
  ASSERT_EQ(made.size(), 3u);
  for (platform::GameObject* object : made) EXPECT_FALSE(object->activeSelf());
  platform::GameObject* first = pool.Spawn();
  EXPECT_EQ(first, made[0]);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(pool.Objects().size(), 3u);
}

TEST_F(PoolTest, ABusyFirstObjectGivesTheSecondAndAllBusyMakesANewLastOne) {
  GameObjectPool pool(prefab, 2, nullptr);
  platform::GameObject* first = pool.Spawn();
  platform::GameObject* second = pool.Spawn();
  EXPECT_NE(first, second);
  platform::GameObject* third = pool.Spawn();
  // With both objects busy the pool grows by one, added at the end. The order matters because
  // Spawn searches from the front.
  EXPECT_THAT(pool.Objects(), ElementsAre(first, second, third));
  // Switching an object off is all it takes to give it back; there is no separate return call.
  first->SetActive(false);  // given back
  EXPECT_EQ(pool.Spawn(), first);
  pool.HideAll();
  EXPECT_EQ(pool.Spawn(), first);
}

TEST_F(PoolTest, AnObjectDestroyedFromOutsideIsNeverHandedOut) {
  GameObjectPool pool(prefab, 2, nullptr);
  platform::GameObject* doomed = pool.Objects()[0];
  runtime.Destroy(*doomed);
  // Destruction completes in the next step, so the doomed object is still inactive and first in
  // line here. Spawn has to skip it, or the caller would lose its object a frame later.
  platform::GameObject* spawned = pool.Spawn();  // same frame: asked to go already
  EXPECT_NE(spawned, doomed);
  runtime.Step(0.0f);
  // Only the spawned object is left of the two: the dead entry is gone and no replacement was
  // made.
  EXPECT_EQ(pool.Objects().size(), 1u);
  EXPECT_EQ(pool.Objects()[0], spawned);
  EXPECT_TRUE(spawned->alive());
}

TEST_F(PoolTest, ParentingKeepsTheWorldPositionUnlessSpawningRelativeToTheParent) {
  // Both pools have the same parent and differ only in the last flag. The first keeps the prefab's
  // world position, so its objects sit at local x = 1 - 10 = -9. The second keeps the local
  // position and ends up at world x = 10 + 1 = 11.
  GameObjectPool world(prefab, 1, &parent.transform());
  GameObjectPool relative(prefab, 1, &parent.transform(), true);
  platform::GameObject* a = world.Spawn();
  platform::GameObject* b = relative.Spawn();
  EXPECT_EQ(a->transform().parent(), &parent.transform());
  EXPECT_EQ(a->transform().position(), (platform::Vector3{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(b->transform().localPosition(), (platform::Vector3{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(b->transform().position(), (platform::Vector3{11.0f, 2.0f, 3.0f}));
  world.DestroyAll();
  // The list is empty at once, but the objects leave the parent only with the next step. The one
  // child left then belongs to the other pool.
  EXPECT_TRUE(world.Objects().empty());
  runtime.Step(0.0f);
  EXPECT_EQ(parent.transform().childCount(), 1u);
}

TEST_F(PoolTest, TheUiPoolMakesObjectsOnDemandUnderItsParent) {
  // This pool takes the parent first and makes nothing up front. Its objects keep the prefab's
  // local position under the parent, as a UI layout needs.
  GameObjectUIPool pool(&parent, &prefab);
  EXPECT_TRUE(pool.Objects().empty());
  EXPECT_EQ(pool.GetFirstActive(), nullptr);
  platform::GameObject* row = pool.Spawn();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->activeSelf());
  EXPECT_EQ(row->transform().parent(), &parent.transform());
  EXPECT_EQ(row->transform().localPosition(), (platform::Vector3{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(pool.GetFirstActive(), row);
  pool.HideAll();
  EXPECT_EQ(pool.GetFirstActive(), nullptr);
  EXPECT_EQ(pool.Spawn(), row);

  GameObjectUIPool empty(&parent, nullptr);
  // A missing prefab is reported when something is spawned, not when the pool is built, and the
  // caller gets null.
  EXPECT_EQ(empty.Spawn(), nullptr);
  EXPECT_TRUE(log.Contains("Create From Template failed: Prefab not found: "));
}

TEST_F(PoolTest, TheComponentPoolHandsOutComponents) {
  GameObjectComponentPool<platform::Image> markers(prefab, 20, &parent.transform());
  EXPECT_EQ(markers.Components().size(), 20u);
  EXPECT_EQ(parent.transform().childCount(), 20u);
  platform::Image* marker = markers.Spawn();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->gameObject().activeSelf());
  // Components come back in the order their objects were made, so the first one spawned is the
  // first in the list. HideAll switches off the objects that carry them.
  EXPECT_EQ(marker, markers.Components()[0]);
  markers.HideAll();
  EXPECT_FALSE(marker->gameObject().activeSelf());
}

TEST_F(PoolTest, APoolInstanceOwnsItsPoolAndTheObjectsGoWithIt) {
  runtime.AddSceneSource("Pools", R"({"objects": [
      {"name": "Template", "active": false, "components": [{"type": "Image"}]},
      {"name": "Spawner", "components": [{"type": "GameObjectPoolInstance", "Prefab": "Template"}]},
      {"name": "Empty", "components": [{"type": "GameObjectPoolInstance"}]}]})");
  ASSERT_TRUE(runtime.LoadScene("Pools").ok());
  runtime.Step(0.0f);
  auto* spawner = runtime.Find("Spawner")->GetComponent<GameObjectPoolInstance>();
  platform::GameObject* made = spawner->Spawn();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->activeSelf());
  // The spawner's own transform is the parent, which is why the objects disappear together with it
  // below.
  EXPECT_EQ(made->transform().parent(), &spawner->transform());

  // Without a Prefab the scene still loads and starts; Spawn returns null and logs the reason.
  EXPECT_EQ(runtime.Find("Empty")->GetComponent<GameObjectPoolInstance>()->Spawn(), nullptr);
  EXPECT_TRUE(log.Contains("GameObjectPool: No prefab"));

  // Taken before the spawner is destroyed, because made itself must not be touched after the step.
  platform::Ref<platform::GameObject> ref(made);
  runtime.Destroy(spawner->gameObject());
  runtime.Step(0.0f);
  EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
}  // namespace toolkit
