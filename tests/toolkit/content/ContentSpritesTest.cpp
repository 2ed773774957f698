#include "toolkit/content/ContentSprites.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "tests/toolkit/content/ContentFixture.h"

namespace toolkit {
namespace {

using platform::testing::StepUntil;

class ContentSpritesTest : public testing::ContentFixture {
 protected:
  const platform::Sprite* SpriteOf(const char* name) {
    platform::GameObject* object = runtime_.Find(name);
    if (object == nullptr || object->GetComponent<platform::Image>() == nullptr) return nullptr;
    return object->GetComponent<platform::Image>()->sprite.get();
  }
};

// The scene is read in the frame the manager starts, before the catalogue is known:
// its keys wait for the catalogue, and both images showing the key get the picture.
TEST_F(ContentSpritesTest, ASceneKeyGetsTheCatalogueTextureOnceTheCatalogueIsRead) {
  runtime_.AddSceneSource("Menu", R"({"objects": [
      {"name": "ModManager", "components": [{"type": "ModManager"}]},
      {"name": "Logo", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "MenuLogo"}]},
      {"name": "Logo again", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "MenuLogo"}]}]})");
  ASSERT_TRUE(runtime_.LoadScene("Menu"));
  runtime_.Step(0.016f);
  ASSERT_NE(SpriteOf("Logo"), nullptr);
  EXPECT_EQ(SpriteOf("Logo")->texture, nullptr);
  ASSERT_TRUE(StepUntil(runtime_, [&] { return SpriteOf("Logo")->texture != nullptr; }));
  EXPECT_EQ(SpriteOf("Logo")->name, "MenuLogo");
  EXPECT_EQ(SpriteOf("Logo")->size, (platform::Vector2{2, 2}));
  EXPECT_EQ(SpriteOf("Logo again"), SpriteOf("Logo"));
}

TEST_F(ContentSpritesTest, KeysThatAreNoCatalogueTextureKeepNoPictureAndLogNoError) {
  StartModManager();
  platform::LogCapture log;
  auto unknown = platform::SpriteAssets::Named("NoSuchPicture");
  auto list = platform::SpriteAssets::Named("BoardRenders");  // a picture list, not a texture
  for (int frame = 0; frame < 20; ++frame) runtime_.Step(0.016f);
  EXPECT_EQ(unknown->texture, nullptr);
  EXPECT_EQ(list->texture, nullptr);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace toolkit
