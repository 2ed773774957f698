/*
 * Loads a scene in which a dictionary component refers to other objects by name, then looks those
 * objects up by name, component type, index and random pick. Lookups that match nothing give null.
 */
#include "toolkit/content/AtlasObjectDictionary.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/ToolkitComponents.h"

namespace toolkit {
namespace {

TEST(AtlasObjectDictionaryTest, ObjectsSetInTheSceneAreFoundByNamePositionAndAtRandom) {
  platform::Runtime runtime;
  // Scenes name component types as strings, so the types are registered before the scene is
  // loaded.
  platform::UiComponents::Register(runtime.registry());
  ToolkitComponents::Register(runtime.registry());
  runtime.AddSceneSource("Atlas", R"({"objects": [
    {"name": "Cat", "components": [{"type": "Label", "text": "meow"}]},
    {"name": "Dog"},
    {"name": "Atlas", "components": [{"type": "AtlasObjectDictionary", "AtlasObjectsInInspector": ["Cat", "Dog"]}]},
    {"name": "Empty", "components": [{"type": "AtlasObjectDictionary"}]}]})");
  ASSERT_TRUE(runtime.LoadScene("Atlas"));
  runtime.Step(0.016f);
  auto* atlas = runtime.Find("Atlas")->GetComponent<AtlasObjectDictionary>();
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->GetByName("Dog"), runtime.Find("Dog"));
  EXPECT_EQ(atlas->GetByName("Cow"), nullptr);
  ASSERT_NE(atlas->Get<platform::Label>("Cat"), nullptr);
  EXPECT_EQ(atlas->Get<platform::Label>("Cat")->text(), "meow");
  EXPECT_EQ(atlas->Get<platform::Label>("Dog"), nullptr);  // there, but not a label
  EXPECT_EQ(atlas->GetByID(1), runtime.Find("Dog"));
  // Two objects leave 0 and 1 as valid indexes; one past the end and a negative index are both
  // refused.
  EXPECT_EQ(atlas->GetByID(2), nullptr);
  EXPECT_EQ(atlas->GetByID(-1), nullptr);
  bool sawCat = false, sawDog = false;
  // With an even draw, fifty picks miss one of the two objects with a chance of 2 in 2^50.
  for (int i = 0; i < 50; ++i) {
    platform::GameObject* pick = atlas->GetRandom();
    sawCat = sawCat || pick == runtime.Find("Cat");
    sawDog = sawDog || pick == runtime.Find("Dog");
  }
  EXPECT_TRUE(sawCat && sawDog);
  EXPECT_EQ(runtime.Find("Empty")->GetComponent<AtlasObjectDictionary>()->GetRandom(), nullptr);
}

}  // namespace
}  // namespace toolkit
