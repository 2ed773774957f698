/*
 * Ties scene names to the demo component types and gives three of them scene fields: two plain
 * members, and a JSON text that a reader function fills from a content file.
 */
#include "toolkit/demo/DemoComponents.h"

#include <filesystem>

#include "platform/content/ContentSystem.h"
#include "toolkit/demo/AudioSystemTest.h"
#include "toolkit/demo/CoroutineMainScreen.h"
#include "toolkit/demo/DemoScreenLink.h"
#include "toolkit/demo/FlyingRewardExample.h"
#include "toolkit/demo/JSONTest.h"
#include "toolkit/demo/MailScreenTest.h"
#include "toolkit/demo/MainMenuTest.h"
#include "toolkit/demo/ScreenTest.h"
#include "toolkit/demo/ShopScreenTest.h"
#include "toolkit/demo/TestLoader.h"

namespace toolkit {
namespace {

// A file of the content folder; a missing one leaves the asset empty (the test says so).
platform::Status ReadJsonFile(const nlohmann::json& value, JSONTest& test, platform::FieldContext&) {
  if (!value.is_string()) return platform::FieldTypeError("a path in the content folder");
  const std::string path = value.get<std::string>();
  std::string text;
  // Cleared before the read so that a missing file leaves no text from an earlier value. That case
  // still returns success; a value that is not a string is a field error.
  test.JsonFile.reset();
  if (platform::ContentSystem::ReadBuiltinFile(path, text)) {
    // The asset is named after the file without its folder or extension: "demo/profile.json" gives
    // "profile".
    test.JsonFile = platform::TextAsset{std::filesystem::path(path).stem().string(), std::move(text)};
  }
  return {};
}

}  // namespace

void DemoComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<ScreenTest>("ScreenTest");
  registry.Register<MainMenuTest>("MainMenuTest");
  registry.Register<ShopScreenTest>("ShopScreenTest");
  registry.Register<MailScreenTest>("MailScreenTest");
  registry.Register<AudioSystemTest>("AudioSystemTest").Field("ar", &AudioSystemTest::ar);
  registry.Register<CoroutineMainScreen>("CoroutineMainScreen");
  registry.Register<FlyingRewardExample>("FlyingRewardExample");
  // This field has its own reader and its own copy step, which carries the loaded text into a
  // clone without reading the file again.
  registry.Register<JSONTest>("JSONTest").Field("JsonFile", &ReadJsonFile,
                                                [](const JSONTest& from, JSONTest& to, const platform::CloneMap&) {
                                                  to.JsonFile = from.JsonFile;
                                                });
  registry.Register<TestLoader>("TestLoader");
  registry.Register<DemoScreenLink>("DemoScreenLink").Field("Screen", &DemoScreenLink::Screen);
}

}  // namespace toolkit
