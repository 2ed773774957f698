// The art the build makes (tools/content-gen) read the way the game reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/content/ContentSystem.h"
#include "platform/content/Texture.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Scene3DComponents.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/content/AddressableAssetList.h"
#include "toolkit/content/ChessPieceSetBundle.h"
#include "toolkit/content/ChessPieceSetLoader.h"
#include "toolkit/content/ModManager.h"

namespace toolkit {
namespace {

using platform::testing::StepUntil;

// Without the environment variable the content is looked for under the working directory, so the
// tests then have to be started from the source folder.
std::filesystem::path SourceContent() {
  const char* source = std::getenv("CHESS_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// Uses the project's real content folder instead of a temporary one, so the tests depend on the
// generated files having been built.
class GeneratedContentTest : public ::testing::Test {
 protected:
  GeneratedContentTest() {
    platform::UiComponents::Register(runtime_.registry());
    platform::Scene3DComponents::Register(runtime_.registry());
    ToolkitComponents::Register(runtime_.registry());
    // Renderers name their meshes relative to the content folder, so the cache must know it before
    // the first model is asked for.
    platform::MeshCache::Of(runtime_).SetContentFolder(SourceContent());
    runtime_.CreateGameObject("ModManager").AddComponent<ModManager>();
    EXPECT_TRUE(StepUntil(runtime_, [] { return ModManager::DefaultSettled(); }));
  }
  // Static because it is needed to initialise content_ and uses nothing of the fixture. The
  // catalogue's name is left at its default.
  static platform::ContentSystem::Options Options() {
    platform::ContentSystem::Options options;
    options.builtinFolder = SourceContent();
    return options;
  }
  // Hands the handle back so that a load can be awaited and read in one expression. A load that
  // runs out of time is reported but still returned, which is why callers check the result.
  platform::ContentHandle Finish(platform::ContentHandle handle) {
    EXPECT_TRUE(StepUntil(runtime_, [&] { return handle.isDone(); }));
    return handle;
  }

  platform::Runtime runtime_{platform::Runtime::Options{SourceContent() / "scenes"}};
  platform::ContentSystem content_{runtime_, Options()};
};

TEST_F(GeneratedContentTest, ThePictureListsCarryEveryBoardAndSetWithItsNameDrawnOn) {
  ASSERT_EQ(ModManager::Catalogs.count("Default"), 1u) << "build the generated_content target";
  struct Case {
    const char* key;
    const char* prefix;
    std::vector<std::string> names;
  } cases[] = {
      {"BoardThumbnails", "board_btn_", {"Forest", "Crimson", "Desert", "Moonlit", "Meadow"}},
      {"BoardRenders", "board_", {"Forest", "Crimson", "Desert", "Moonlit", "Meadow"}},
      {"SkinThumbnails", "skin_", {"Persian", "Siamese", "Bengal", "Sphynx", "Ragdoll"}},
  };
  for (const auto& c : cases) {
    platform::ContentHandle load = Finish(AddressableAssetList::Load(c.key));
    auto list = load.Result<AddressableAssetList>();
    ASSERT_NE(list, nullptr) << c.key << ": " << load.status().message();
    list->GenerateSpriteList(c.prefix, "");
    std::vector<std::string> names;
    for (const auto& sprite : list->ClientAvailableSpriteList) names.push_back(sprite.name);
    EXPECT_EQ(names, c.names) << c.key;
    for (const auto& texture : list->AssetList) {
      // The name band along the bottom is dark, with white letters in it.
      int white = 0;
      for (int x = 0; x < texture->width; ++x) {
        for (int y = texture->height - 40; y < texture->height; ++y) {
          const auto* p = &texture->pixels[static_cast<std::size_t>((y * texture->width + x) * 4)];
          white += p[0] == 255 && p[1] == 255 && p[2] == 255;
        }
      }
      EXPECT_GT(white, 200) << texture->name;
      const auto* band = &texture->pixels[static_cast<std::size_t>(((texture->height - 12) * texture->width + 1) * 4)];
      EXPECT_LT(band[0], 60) << texture->name;
    }
    list->Release();
  }
  platform::ContentHandle featured = Finish(AddressableAssetList::Load("FeaturedSets"));
  ASSERT_TRUE(featured.succeeded());
  EXPECT_NE(featured.Result<AddressableAssetList>()->Get("PIECE_SKIN_PERSIAN"), nullptr);
  featured.Result<AddressableAssetList>()->Release();
  EXPECT_TRUE(ModManager::GetAssetLocation("Opponent_Siamese_Black").has_value());
  EXPECT_TRUE(ModManager::GetAssetLocation("Yourself_Persian_White").has_value());
}

// Every "sprite" key anywhere in a scene description.
void CollectSprites(const nlohmann::json& value, std::set<std::string>& keys) {
  // A "sprite" field holding text is collected; anything else, including a "sprite" that is an
  // object, is searched further down. The set keeps a key once however many images use it.
  if (value.is_object()) {
    for (const auto& [name, field] : value.items()) {
      if (name == "sprite" && field.is_string()) keys.insert(field.get<std::string>());
      else CollectSprites(field, keys);
    }
  } else if (value.is_array()) {
    for (const auto& item : value) CollectSprites(item, keys);
  }
}

// An image whose key the catalogue lacks draws only its tint: a blank box on screen.
TEST_F(GeneratedContentTest, EverySpriteTheScenesNameIsAGeneratedPicture) {
  ASSERT_EQ(ModManager::Catalogs.count("Default"), 1u) << "build the generated_content target";
  for (const char* scene : {"AllScreens", "InnerGame"}) {
    std::set<std::string> keys;
    // The scene is read as plain JSON rather than loaded, so images on inactive objects are
    // covered as well.
    CollectSprites(nlohmann::json::parse(std::ifstream(SourceContent() / "scenes" / (std::string(scene) + ".json"))), keys);
    // Without this, a scene in which no key was found would pass the loop below without checking
    // anything.
    EXPECT_FALSE(keys.empty()) << scene;
    for (const std::string& key : keys) {
      const auto location = ModManager::GetAssetLocation(key);
      // Fatal, because the location is dereferenced in the next lines.
      ASSERT_TRUE(location.has_value()) << scene << " names " << key;
      EXPECT_EQ(location->type, "Texture") << scene << " names " << key;
      platform::ContentHandle load = Finish(content_.LoadAssetAsync(*location));
      EXPECT_NE(load.Result<platform::Texture>(), nullptr) << key << ": " << load.status().message();
    }
  }
}

TEST_F(GeneratedContentTest, EveryPieceSetHasBothColoursOfEveryPieceWithAModel) {
  auto& loader = runtime_.CreateGameObject("CurrentChessPieceSet").AddComponent<ChessPieceSetLoader>();
  std::vector<platform::Color> kingColours;
  for (const std::string set : {"", "Persian", "Siamese", "Bengal", "Sphynx", "Ragdoll"}) {
    platform::ContentHandle load = Finish(loader.LoadSet(set));
    auto bundle = load.Result<ChessPieceSetBundle>();
    ASSERT_NE(bundle, nullptr) << "set '" << set << "': " << load.status().message();
    for (bool white : {true, false}) {
      for (int type = 1; type <= 6; ++type) {
        platform::GameObject* piece = bundle->GetPiece(white, type);
        ASSERT_NE(piece, nullptr);
        auto* renderer = piece->GetComponent<platform::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << set << " " << piece->name();
        auto model = renderer->model();
        ASSERT_NE(model, nullptr) << renderer->mesh();
        ASSERT_FALSE(model->parts.empty());
        const platform::Bounds bounds = model->bounds;
        EXPECT_NEAR(bounds.min().y, 0.0f, 1e-4f) << renderer->mesh();  // stands on the board
        EXPECT_GT(bounds.max().y, 0.5f) << renderer->mesh();
        EXPECT_LT(bounds.max().x, 0.5f) << renderer->mesh();  // fits its square
        if (type == 6) {
          EXPECT_GT(bounds.max().y, 0.85f) << "the king's ears stand above its crown";
          kingColours.push_back(model->parts[0].material.color);
        }
      }
    }
  }
  ASSERT_EQ(kingColours.size(), 12u);
  for (std::size_t i = 0; i < kingColours.size(); ++i) {
    for (std::size_t j = i + 1; j < kingColours.size(); ++j) {
      EXPECT_FALSE(kingColours[i] == kingColours[j]) << "every set and side has its own colour: " << i << ", " << j;
    }
  }
  loader.UnloadSet();
}

TEST_F(GeneratedContentTest, TheBoardScenesStandOnGeneratedModels) {
  for (const char* board : {"Forest", "Crimson", "Desert", "Moonlit", "Meadow"}) {
    ASSERT_TRUE(runtime_.LoadScene(board, platform::LoadSceneMode::Additive)) << board;
    runtime_.Step(0.016f);
    int models = 0;
    for (auto* renderer : runtime_.FindObjectsOfType<platform::MeshRenderer>()) {
      if (renderer->gameObject().transform().root().gameObject().name() != board) continue;
      EXPECT_NE(renderer->model(), nullptr) << board << ": " << renderer->mesh();
      ++models;
    }
    EXPECT_GE(models, 8) << board;
  }
}

// The match scene's sprites are catalogue textures: pictures with clear corners.
TEST_F(GeneratedContentTest, TheMatchSpritesAreTexturesWithClearCorners) {
  for (const char* key : {"Legend_PAWN", "Legend_KNIGHT", "Legend_BISHOP", "Legend_ROOK", "Legend_QUEEN", "Legend_KING",
                          "PieceShadow", "Paw"}) {
    const auto location = ModManager::GetAssetLocation(key);
    ASSERT_TRUE(location.has_value()) << key;
    platform::ContentHandle load = Finish(content_.LoadAssetAsync(*location));
    auto texture = load.Result<platform::Texture>();
    ASSERT_NE(texture, nullptr) << key << ": " << load.status().message();
    // The fourth byte of each pixel is its alpha, hence the + 3.
    auto alpha = [&](int x, int y) { return texture->pixels[static_cast<std::size_t>((y * texture->width + x) * 4 + 3)]; };
    // The two bottom corners must be fully transparent, or the sprite would show as a box.
    EXPECT_EQ(alpha(0, texture->height - 1), 0) << key;
    EXPECT_EQ(alpha(texture->width - 1, texture->height - 1), 0) << key;
    // The solid sample is taken at half the width and three fifths of the way down: row 60 in a
    // picture 100 high.
    EXPECT_GT(alpha(texture->width / 2, texture->height * 3 / 5), 200) << key;
    load.Release();
  }
}

// Each board's squares fill the 8 x 8 tiles round the origin, its light squares lighter.
TEST_F(GeneratedContentTest, EveryBoardHasLightAndDarkSquares) {
  for (const std::string board : {"Forest", "Crimson", "Desert", "Moonlit", "Meadow"}) {
    float brightness[2] = {};
    for (const bool light : {true, false}) {
      auto& renderer = runtime_.CreateGameObject("Squares").AddComponent<platform::MeshRenderer>();
      renderer.SetMesh("generated/boards/" + board + (light ? "/squares_light.glb" : "/squares_dark.glb"));
      auto model = renderer.model();
      ASSERT_NE(model, nullptr) << board;
      EXPECT_NEAR(model->bounds.min().x, -4.0f, 1e-4f) << board;
      EXPECT_NEAR(model->bounds.max().x, 4.0f, 1e-4f) << board;
      EXPECT_NEAR(model->bounds.min().z, -4.0f, 1e-4f) << board;
      EXPECT_NEAR(model->bounds.max().z, 4.0f, 1e-4f) << board;
      EXPECT_NEAR(model->bounds.max().y, 0.01f, 1e-4f) << board;  // just above the ground
      const platform::Color c = model->parts[0].material.color;
      brightness[light ? 0 : 1] = c.r + c.g + c.b;
    }
    EXPECT_GT(brightness[0], brightness[1] + 0.5f) << board;
  }
}

}  // namespace
}  // namespace toolkit
