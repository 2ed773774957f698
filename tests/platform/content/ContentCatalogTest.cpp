/*
 * Turns catalogue JSON into entries and looks them up by key or by label. Each test hands Parse
 * the text together with the address it is said to come from, and that address decides how
 * relative locations resolve: beside a file path, with the files checked on disk, or beside a web
 * address, with no such check. Errors have two levels: a faulty entry is logged and dropped while
 * the call still succeeds, but text of the wrong overall shape fails the whole call with a status.
 */
#include "platform/content/ContentCatalog.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "tests/platform/device/TempFolder.h"

namespace platform {
namespace {

using testing::TempFolder;
using testing::WriteText;

TEST(ContentCatalogTest, LocatesByKeyAndByLabelRelativeToItsFolder) {
  TempFolder folder;
  WriteText(folder / "lists/a.json", "{}");
  WriteText(folder / "sounds/click.wav", "x");
  // No catalogue file is written: Parse gets the text directly and uses this address only as the
  // base for the locations.
  const std::string address = (folder / "catalog.json").string();
  ContentCatalog catalog;
  ASSERT_TRUE(ContentCatalog::Parse(R"({"entries": [
      {"key": "A", "type": "AddressableAssetList", "location": "lists/a.json"},
      {"key": "Click", "type": "AudioClip", "location": "sounds/click.wav", "labels": ["Audio"]}]})",
                                    address, "Default", catalog));
  ASSERT_EQ(catalog.entries().size(), 2u);
  const auto a = catalog.Locate("A");
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].address, (folder / "lists/a.json").string());
  EXPECT_EQ(a[0].type, "AddressableAssetList");
  EXPECT_EQ(a[0].catalog, "Default");
  const auto audio = catalog.Locate("Audio");
  ASSERT_EQ(audio.size(), 1u);
  EXPECT_EQ(audio[0].key, "Click");
  EXPECT_TRUE(catalog.Locate("Nothing").empty());
}

TEST(ContentCatalogTest, BadEntriesAreLoggedAndSkippedTheRestLoads) {
  TempFolder folder;
  WriteText(folder / "good.json", "{}");
  LogCapture log;
  ContentCatalog catalog;
  ASSERT_TRUE(ContentCatalog::Parse(R"({"entries": [
      "not an object",
      {"key": "NoType", "location": "good.json"},
      {"key": "Missing", "type": "TextAsset", "location": "missing.json"},
      {"key": "Escapes", "type": "TextAsset", "location": "../outside.json"},
      {"key": "Absolute", "type": "TextAsset", "location": "/etc/hostname"},
      {"key": "BadLabels", "type": "TextAsset", "location": "good.json", "labels": "Audio"},
      {"key": "Good", "type": "TextAsset", "location": "good.json"},
      {"key": "Good", "type": "Texture", "location": "good.json"}]})",
                                    (folder / "catalog.json").string(), "Default", catalog));
  // Eight entries go in and one is kept, so the seven dropped ones must account for the seven
  // errors counted below.
  ASSERT_EQ(catalog.entries().size(), 1u);
  EXPECT_EQ(catalog.entries()[0].key, "Good");
  // For a repeated key the first entry wins: TextAsset stays and the later Texture is dropped.
  EXPECT_EQ(catalog.entries()[0].type, "TextAsset");
  EXPECT_EQ(log.Count(LogLevel::Error), 7u);
  EXPECT_TRUE(log.ContainsSubstring("does not exist"));
  EXPECT_TRUE(log.ContainsSubstring("the key \"Good\" is listed already"));
  EXPECT_TRUE(log.ContainsSubstring("leaves the catalogue's folder"));
}

TEST(ContentCatalogTest, TextThatIsNotACatalogueIsRefused) {
  // Not JSON at all, JSON whose root is an array, and an object whose entries value is a number.
  for (const char* text : {"not json", "[1, 2]", R"({"entries": 3})"}) {
    ContentCatalog catalog;
    const Status status = ContentCatalog::Parse(text, "content/catalog.json", "Default", catalog);
    EXPECT_FALSE(status) << text;
    EXPECT_EQ(status.name(), "CONTENT_BAD_CATALOG") << text;
  }
}

TEST(ContentCatalogTest, WebCataloguesResolveBesideTheirAddressWithoutFileChecks) {
  ContentCatalog catalog;
  ASSERT_TRUE(ContentCatalog::Parse(R"({"entries": [
      {"key": "Near", "type": "Texture", "location": "pics/near.png"},
      {"key": "Far", "type": "Texture", "location": "https://cdn.example.test/far.png"}]})",
                                    "https://content.example.test/mods/tabby_online.json", "Online", catalog));
  // The relative location replaces the last segment of the catalogue's address, so
  // tabby_online.json gives way to pics/near.png under /mods/.
  EXPECT_EQ(catalog.Locate("Near")[0].address, "https://content.example.test/mods/pics/near.png");
  // A location that is already a full address is kept unchanged.
  EXPECT_EQ(catalog.Locate("Far")[0].address, "https://cdn.example.test/far.png");
}

}  // namespace
}  // namespace platform
