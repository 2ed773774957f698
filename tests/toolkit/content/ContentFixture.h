/*
 * Writes a complete small content folder to a temporary place and registers the component types,
 * all in the constructor. A derived test then either calls StartModManager or loads a scene that
 * contains a ModManager, and from there steps the runtime until its loads are done. The folder,
 * the runtime and the content system belong to the fixture, so each test starts with fresh files
 * and an empty cache.
 */
#pragma once
// A content folder of the toolkit's asset types (picture lists, piece sets) and a
// runtime whose ModManager reads it: the fixture of the content tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/content/ContentSystem.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "tests/platform/device/TempFolder.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/content/ContentComponents.h"
#include "toolkit/content/ModManager.h"

namespace toolkit::testing {

using platform::testing::StepUntil;
using platform::testing::WriteText;

// Six pieces per colour, each a bare object named "<set> <colour> <piece>"; the
// white king carries a renderer this runtime may not know, which is left out.
inline std::string PieceSetFile(const std::string& set) {
  std::string text = "{";
  for (const char* colour : {"white", "black"}) {
    text += std::string(colour == std::string("white") ? "" : ",") + "\"" + colour + "\": {";
    bool first = true;
    for (const char* piece : {"bishop", "king", "knight", "pawn", "queen", "rook"}) {
      text += std::string(first ? "" : ",") + "\"" + piece + "\": {\"name\": \"" + set + " " + colour + " " + piece + "\"";
      if (std::string(piece) == "king") text += R"(, "components": [{"type": "NoSuchRenderer", "mesh": "x.glb"}])";
      text += "}";
      first = false;
    }
    text += "}";
  }
  return text + "}";
}

class ContentFixture : public ::testing::Test {
 protected:
  // The content system already exists when this body runs, yet the files are in time because the
  // catalogue is read only once a ModManager starts.
  ContentFixture() {
    // The prefixes are what the picture lists trim, so "board_btn_Forest" and "board_Forest" both
    // end up as "Forest". Tests also rely on the size of 2 x 2 pixels.
    for (const char* picture : {"board_btn_Forest", "board_btn_Crimson", "board_Forest", "board_Crimson",
                                "skin_Persian", "skin_Siamese", "Featured_Persian"}) {
      WriteText(folder_ / (std::string("pictures/") + picture + ".png"), platform::testing::PngBytes(2, 2, 200, 100, 50));
    }
    // A list names its pictures relative to its own file, whereas the catalogue's locations below
    // start at the content folder.
    WriteText(folder_ / "pictures/BoardThumbnails.json",
              R"({"assets": ["board_btn_Forest.png", "board_btn_Crimson.png"]})");
    WriteText(folder_ / "pictures/BoardRenders.json", R"({"assets": ["board_Forest.png", "board_Crimson.png"]})");
    WriteText(folder_ / "pictures/SkinThumbnails.json", R"({"assets": ["skin_Persian.png", "skin_Siamese.png"]})");
    WriteText(folder_ / "pictures/FeaturedSets.json", R"({"assets": ["Featured_Persian.png"]})");
    WriteText(folder_ / "pieces/Persian.json", PieceSetFile("Persian"));
    WriteText(folder_ / "pieces/Siamese.json", PieceSetFile("Siamese"));
    WriteText(folder_ / "sounds/a.txt", "a");
    WriteText(folder_ / "sounds/b.txt", "b");
    // MenuLogo shares its picture file with the featured list but is a Texture entry with its own
    // key. Both sounds carry the label "Audio", so one label stands for two entries.
    WriteText(folder_ / "catalog.json", R"({"entries": [
      {"key": "BoardThumbnails", "type": "AddressableAssetList", "location": "pictures/BoardThumbnails.json"},
      {"key": "BoardRenders", "type": "AddressableAssetList", "location": "pictures/BoardRenders.json"},
      {"key": "SkinThumbnails", "type": "AddressableAssetList", "location": "pictures/SkinThumbnails.json"},
      {"key": "FeaturedSets", "type": "AddressableAssetList", "location": "pictures/FeaturedSets.json"},
      {"key": "ChessPieceSet_Persian", "type": "ChessPieceSetBundle", "location": "pieces/Persian.json"},
      {"key": "ChessPieceSet_Siamese", "type": "ChessPieceSetBundle", "location": "pieces/Siamese.json"},
      {"key": "MenuLogo", "type": "Texture", "location": "pictures/Featured_Persian.png"},
      {"key": "SoundA", "type": "TextAsset", "location": "sounds/a.txt", "labels": ["Audio"]},
      {"key": "SoundB", "type": "TextAsset", "location": "sounds/b.txt", "labels": ["Audio"]}]})");
    platform::UiComponents::Register(runtime_.registry());
    ToolkitComponents::Register(runtime_.registry());
  }

  // Called while the fixture is still being constructed, so it may use only folder_, the one
  // member that exists by then.
  platform::ContentSystem::Options Options() const {
    platform::ContentSystem::Options options;
    options.builtinFolder = folder_.path();
    options.builtinCatalog = "catalog.json";
    return options;
  }

  // A ModManager on its own object, with the application's catalogue read.
  ModManager& StartModManager() {
    auto& manager = runtime_.CreateGameObject("ModManager").AddComponent<ModManager>();
    // EXPECT is used because ASSERT cannot be used in a function that returns a value; a catalogue
    // that never settles is reported, but the test goes on.
    EXPECT_TRUE(StepUntil(runtime_, [] { return ModManager::DefaultSettled(); }));
    return manager;
  }

  // True means only that the load has ended. A load that failed is done too, so callers check the
  // result separately.
  bool Finish(const platform::ContentHandle& handle) {
    return StepUntil(runtime_, [&] { return handle.isDone(); });
  }

  // The order of these members matters: content_ is built from the folder and the runtime, and is
  // destroyed before either of them.
  platform::testing::TempFolder folder_;
  platform::Runtime runtime_;
  platform::ContentSystem content_{runtime_, Options()};
};

}  // namespace toolkit::testing
