// Sprites named by key: read once from the sprite folder; a missing or broken file
// is one error line naming it, and the image keeps drawing its tint.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiComponents.h"

namespace platform {
namespace {

// SpriteAssets keeps its folder in static state, so each test points it at a temporary folder and
// puts the earlier one back afterwards.
class SpriteAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files.
    folder = std::filesystem::temp_directory_path() / ("sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Three pixels wide and two high, four bytes each: a red row above a blue one. The 12 passed
    // to the writer is the row length, 3 * 4 bytes.
    const unsigned char pixels[2 * 3 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                             0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_NE(stbi_write_png((folder / "flag.png").c_str(), 3, 2, 4, pixels, 12), 0);
    // The file exists but cannot be decoded, which is a different failure from a missing one. The
    // temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(folder / "broken.png") << "not a picture at all";
    previous = SpriteAssets::folder();
    SpriteAssets::SetFolder(folder);
  }
  void TearDown() override {
    SpriteAssets::SetFolder(previous);
    std::filesystem::remove_all(folder);
  }
  // Counts error lines, not occurrences. The quotes are part of the search, so 'absent' does not
  // match a line about 'absent-too'.
  std::size_t ErrorsNaming(const std::string& key) const {
    std::size_t count = 0;
    for (const std::string& line : log.Texts(LogLevel::Error)) count += line.find("'" + key + "'") != std::string::npos;
    return count;
  }
  std::filesystem::path folder;
  std::filesystem::path previous;
  LogCapture log;
};

TEST_F(SpriteAssetsTest, AFileIsReadOnceAsAWholeTextureSprite) {
  const auto sprite = SpriteAssets::Get("flag");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "flag");
  EXPECT_EQ(sprite->size, (Vector2{3, 2}));
  ASSERT_NE(sprite->texture, nullptr);
  EXPECT_EQ(sprite->texture->pixels[0], 255);               // the top row is red
  // Index 14 skips the 12 bytes of the first row and then red and green of the next pixel.
  EXPECT_EQ(sprite->texture->pixels[3 * 4 + 2], 255);       // the second row blue
  EXPECT_EQ(SpriteAssets::Get("flag"), sprite);             // cached
}

TEST_F(SpriteAssetsTest, MissingAndBrokenFilesAreOneLineEachAndNoSprite) {
  EXPECT_EQ(SpriteAssets::Get("absent"), nullptr);
  // The second request must return null again without a second log line, so failures are
  // remembered just as loaded sprites are.
  EXPECT_EQ(SpriteAssets::Get("absent"), nullptr);
  EXPECT_EQ(SpriteAssets::Get("broken"), nullptr);
  EXPECT_EQ(SpriteAssets::Get("broken"), nullptr);
  EXPECT_EQ(ErrorsNaming("absent"), 1u);
  EXPECT_EQ(ErrorsNaming("broken"), 1u);
  EXPECT_TRUE(log.ContainsSubstring("not a picture"));
}

TEST_F(SpriteAssetsTest, ASceneImageKeepsAKeyWithoutAFileByNameAndABrokenFileIsLogged) {
  Runtime runtime;
  // Comes before the load, because the scene text names the Image type.
  UiComponents::Register(runtime.registry());
  runtime.AddSceneSource("S", R"({"objects": [
    {"name": "Icon", "components": [{"type": "Image", "sprite": "absent-too"}]},
    {"name": "Bad", "components": [{"type": "Image", "sprite": "broken"}]},
    {"name": "Flag", "components": [{"type": "Image", "sprite": "flag"}]}]})");
  ASSERT_TRUE(runtime.LoadScene("S"));
  runtime.Step(0.016f);
  const auto& kept = runtime.Find("Icon")->GetComponent<Image>()->sprite;
  // Unlike a direct Get, which returns null for a missing file, the scene leaves a sprite that has
  // a name and no texture, and logs no error.
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->name, "absent-too");  // a content key: its picture comes from the content system
  EXPECT_EQ(kept->texture, nullptr);
  EXPECT_EQ(ErrorsNaming("absent-too"), 0u);
  EXPECT_EQ(runtime.Find("Bad")->GetComponent<Image>()->sprite, nullptr);
  EXPECT_EQ(ErrorsNaming("broken"), 1u);
  // Comparing pointers shows that scene loading and Get share one cached sprite.
  EXPECT_EQ(runtime.Find("Flag")->GetComponent<Image>()->sprite, SpriteAssets::Get("flag"));
}

}  // namespace
}  // namespace platform
