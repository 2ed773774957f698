/*
 * Checks the rewrite that drops "Android" segments from content URLs, first by calling it directly
 * on a table of inputs, then through the hook that ContentSystem applies to request URLs.
 */
#include "toolkit/content/AddressablesInitializer.h"

#include <gtest/gtest.h>

#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"

namespace toolkit {
namespace {

TEST(AddressablesInitializerTest, OnlyWholeAndroidPathSegmentsAreRemoved) {
  // A segment must match whole and sit in the path: "AndroidTV", the host "Android" and the query
  // "?from=/Android" stay. Repeated segments all go. A trailing one takes its slash with it
  // ("/mods/Android" becomes "/mods"), except that a path of nothing else keeps "/".
  const std::pair<const char*, const char*> cases[] = {
      {"https://cdn.test/Android/tabby_online.json", "https://cdn.test/tabby_online.json"},
      {"https://cdn.test/mods/Android/lists/a.json", "https://cdn.test/mods/lists/a.json"},
      {"https://cdn.test/Android/Android/a.json", "https://cdn.test/a.json"},
      {"https://cdn.test/mods/Android", "https://cdn.test/mods"},
      {"https://cdn.test/Android", "https://cdn.test/"},
      {"https://cdn.test/AndroidTV/a.json", "https://cdn.test/AndroidTV/a.json"},
      {"https://cdn.test/my/Androids/a.json", "https://cdn.test/my/Androids/a.json"},
      {"https://cdn.test/a.json?from=/Android", "https://cdn.test/a.json?from=/Android"},
      {"https://Android/a.json", "https://Android/a.json"},
      {"https://cdn.test", "https://cdn.test"},
  };
  platform::LogCapture log;
  for (const auto& [url, expected] : cases) EXPECT_EQ(AddressablesInitializer::EditWebRequestURL(url), expected) << url;
  EXPECT_TRUE(log.Contains("https://cdn.test/tabby_online.json"));
}

TEST(AddressablesInitializerTest, TheRewriteIsInstalledForEveryContentRequest) {
  AddressablesInitializer::SetInternalIdTransform();
  EXPECT_EQ(platform::ContentSystem::TransformUrl("https://cdn.test/Android/a.json"), "https://cdn.test/a.json");
  // The override is static, so it outlives this test unless an empty function clears it.
  platform::ContentSystem::SetWebRequestOverride({});
  EXPECT_EQ(platform::ContentSystem::TransformUrl("https://cdn.test/Android/a.json"), "https://cdn.test/Android/a.json");
}

}  // namespace
}  // namespace toolkit
