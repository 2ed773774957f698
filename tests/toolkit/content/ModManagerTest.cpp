#include "toolkit/content/ModManager.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/toolkit/content/ContentFixture.h"
#include "toolkit/content/AddressableAssetList.h"
#include "toolkit/content/AddressableAssetLoader.h"
#include "platform/content/TextAsset.h"

namespace toolkit {
namespace {

using platform::testing::StepUntil;

class ModManagerTest : public testing::ContentFixture {
 protected:
  // The address passed to Parse is the base for relative locations: "lists/BoardRenders.json" ends
  // up in the same folder as the catalogue file. A failed parse is only recorded and the catalogue
  // is still returned, since ASSERT_TRUE cannot be used in a function that returns a value.
  std::shared_ptr<platform::ContentCatalog> Online(const std::string& text) {
    auto catalog = std::make_shared<platform::ContentCatalog>();
    EXPECT_TRUE(platform::ContentCatalog::Parse(text, "https://content.example.test/tabby_online.json", "Online",
                                                *catalog));
    return catalog;
  }
};

TEST_F(ModManagerTest, KeysResolveInTheCurrentCatalogueFirstThenInDefault) {
  StartModManager();
  ASSERT_EQ(ModManager::Catalogs.count("Default"), 1u);
  EXPECT_EQ(ModManager::CurrentCatalog, "Default");
  auto before = ModManager::GetAssetLocation("BoardRenders");
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(before->catalog, "Default");
  EXPECT_EQ(before->address, (folder_ / "pictures/BoardRenders.json").string());

  // The new catalogue lists BoardRenders alone, so a lookup of SkinThumbnails below has to fall
  // back to "Default".
  ModManager::SetMod("Online", Online(R"({"entries": [
      {"key": "BoardRenders", "type": "AddressableAssetList", "location": "lists/BoardRenders.json"}]})"));
  EXPECT_EQ(ModManager::CurrentCatalog, "Online");
  auto after = ModManager::GetAssetLocation("BoardRenders");
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->catalog, "Online");
  EXPECT_EQ(after->address, "https://content.example.test/lists/BoardRenders.json");
  auto onlyHere = ModManager::GetAssetLocation("SkinThumbnails");
  ASSERT_TRUE(onlyHere.has_value());
  EXPECT_EQ(onlyHere->catalog, "Default");

  platform::LogCapture log;
  EXPECT_FALSE(ModManager::GetAssetLocation("Nothing").has_value());
  // The message names the current catalogue even though "Default" was searched as well.
  EXPECT_TRUE(log.Contains("Asset Nothing not be found in Online"));
}

TEST_F(ModManagerTest, AnEmptyCatalogueIsIgnored) {
  StartModManager();
  ModManager::SetMod("Online", Online(R"({"entries": []})"));
  ModManager::SetMod("Other", nullptr);
  EXPECT_EQ(ModManager::CurrentCatalog, "Default");
  EXPECT_EQ(ModManager::Catalogs.size(), 1u);
}

TEST_F(ModManagerTest, TheFirstManagerStaysAcrossScenesAndLaterOnesGo) {
  ModManager& first = StartModManager();
  // The Ref reads as null once its component is destroyed, which is how the second manager's
  // removal is seen after the step.
  platform::Ref<ModManager> second = &runtime_.CreateGameObject("AnotherModManager").AddComponent<ModManager>();
  runtime_.Step(0.016f);
  EXPECT_EQ(ModManager::Instance(), &first);
  EXPECT_EQ(second.get(), nullptr);
  runtime_.AddSceneSource("Empty", R"({"objects": []})");
  ASSERT_TRUE(runtime_.LoadScene("Empty"));
  runtime_.Step(0.016f);
  EXPECT_EQ(ModManager::Instance(), &first);
  EXPECT_EQ(ModManager::Catalogs.count("Default"), 1u);
}

TEST_F(ModManagerTest, AManagerGoneBeforeTheCatalogueLoadedRegistersNothingAndLeavesNothingBehind) {
  platform::GameObject& object = runtime_.CreateGameObject("ModManager");
  object.AddComponent<ModManager>();
  ASSERT_FALSE(ModManager::DefaultSettled());
  runtime_.Destroy(object);
  for (int i = 0; i < 10; ++i) runtime_.Step(0.016f);
  EXPECT_EQ(ModManager::Instance(), nullptr);
  EXPECT_FALSE(ModManager::DefaultSettled());
  EXPECT_TRUE(ModManager::Catalogs.empty());
  // The leak checker of the sanitizer build sees the load's state if it outlived this.
}

TEST_F(ModManagerTest, TheOnlineCatalogueAddressIsASetting) {
  StartModManager();
  ModManager::SetOnlineModUrl("https://content.example.test/mods");
  EXPECT_EQ(ModManager::GetModURL(), "https://content.example.test/mods/tabby_online.json");
  // The address is set by a static call, not on this test's manager, so it is cleared before
  // another test runs.
  ModManager::SetOnlineModUrl("");
}

TEST_F(ModManagerTest, AKeyFoundNowhereFailsItsLoadAtOnce) {
  StartModManager();
  platform::LogCapture log;
  platform::ContentHandle load = AddressableAssetList::Load("NoSuchList");
  // No step has run since the call, so the failure is already in the returned handle.
  EXPECT_TRUE(load.isDone());
  EXPECT_EQ(load.status().name(), "CONTENT_NOT_FOUND");
  EXPECT_TRUE(log.Contains("Asset NoSuchList not be found in Default"));
}

TEST_F(ModManagerTest, ALabelLoadsEveryAssetUnderIt) {
  StartModManager();
  AddressableAssetLoader<platform::TextAsset> loader;
  bool called = false;
  loader.Load("Audio", [&](AddressableAssetLoader<platform::TextAsset>& done) {
    called = true;
    EXPECT_EQ(&done, &loader);
  });
  ASSERT_TRUE(Finish(loader.AddressableLoadHandle));
  EXPECT_TRUE(called);
  ASSERT_EQ(loader.AssetList.size(), 2u);
  // The texts are sorted because the test does not depend on the order in which a label's assets
  // arrive.
  std::vector<std::string> texts = {loader.AssetList[0]->text, loader.AssetList[1]->text};
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
  loader.Unload();
  EXPECT_TRUE(loader.AssetList.empty());
  // An empty list is not enough: the content system must also have nothing left in its cache.
  EXPECT_EQ(content_.cachedCount(), 0u);
}

}  // namespace
}  // namespace toolkit
