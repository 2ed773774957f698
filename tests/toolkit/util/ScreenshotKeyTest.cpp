// The screenshot key as a player uses it: a space key pushed into the window's
// event queue writes the window, four times as large, to "screenshot.png".
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/content/Texture.h"
#include "platform/input/SdlInput.h"
#include "platform/render/ScreenCapture.h"
#include "tests/platform/render/WindowFixture.h"
#include "toolkit/util/EffectComponents.h"

namespace toolkit {
namespace {

// A red display with a blue 200 x 200 box in the middle, and the screenshot key.
constexpr const char* kScene = R"({"objects": [
  {"name": "Screenshots", "components": [{"type": "screenshot"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Background", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image", "color": [1, 0, 0, 1]}]},
    {"name": "Box", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 200]},
       {"type": "Image", "color": [0, 0, 1, 1]}]}]}
]})";

class ScreenshotKeyTest : public platform::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (HasFatalFailure()) return;
    EffectComponents::Register(runtime->registry());
    // A folder per test: CTest runs the tests of this binary at the same time.
    folder = std::filesystem::path(CHESS_SCREENSHOT_DIR) / "screenshot_key" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    platform::ScreenCapture::Of(*runtime).SetFolder(folder);
    input = std::make_unique<platform::SdlInput>(*runtime);
    Load(kScene);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    input.reset();
    WindowFixture::TearDown();
  }
  void Key(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&event);
  }
  // One frame as the app runs it: the window's events, then the step.
  void Frame() {
    input->Pump(renderer->WindowLetterbox());
    runtime->Step(0.016f);
    window->Swap();
  }
  bool Decode(platform::Texture& picture) const {
    std::ifstream in(folder / "screenshot.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Texture::Decode(bytes, "screenshot", picture).ok();
  }
  static platform::Color At(const platform::Texture& picture, int x, int y) {
    const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
  }

  std::filesystem::path folder;
  std::unique_ptr<platform::SdlInput> input;
  platform::LogCapture log;
};

TEST_F(ScreenshotKeyTest, TheSpaceKeyWritesTheWindowAtFourTimesItsSize) {
  Frame();
  EXPECT_FALSE(std::filesystem::exists(folder / "screenshot.png"));  // nothing before the key
  Key(SDL_KEYDOWN);
  Frame();
  ASSERT_TRUE(std::filesystem::exists(folder / "screenshot.png"));
  EXPECT_TRUE(log.ContainsSubstring("screenshot.png saved, 2160x3840"));

  platform::Texture picture;
  ASSERT_TRUE(Decode(picture));
  ASSERT_EQ(picture.width, 540 * 4);
  ASSERT_EQ(picture.height, 960 * 4);
  // The box is 100 x 100 window pixels at the centre: 400 x 400 in the picture, with
  // sharp edges (drawn at the larger size, not a stretched window).
  auto near = [](platform::Color c, platform::Color want) {
    return std::abs(c.r - want.r) < 0.05f && std::abs(c.g - want.g) < 0.05f && std::abs(c.b - want.b) < 0.05f;
  };
  const platform::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  EXPECT_TRUE(near(At(picture, 1080, 1920), blue));
  EXPECT_TRUE(near(At(picture, 1080 - 199, 1920 - 199), blue));
  EXPECT_TRUE(near(At(picture, 1080 + 199, 1920 + 199), blue));
  EXPECT_TRUE(near(At(picture, 1080 + 201, 1920), red));
  EXPECT_TRUE(near(At(picture, 1080, 1920 - 201), red));
  EXPECT_TRUE(near(At(picture, 2, 2), red));
  EXPECT_TRUE(near(At(picture, 2157, 3837), red));
}

TEST_F(ScreenshotKeyTest, OnlyTheFrameTheKeyWentDownInCaptures) {
  Key(SDL_KEYDOWN);
  Frame();
  ASSERT_TRUE(std::filesystem::remove(folder / "screenshot.png"));
  Frame();  // still held
  EXPECT_FALSE(std::filesystem::exists(folder / "screenshot.png"));
  Key(SDL_KEYUP);
  Frame();
  Key(SDL_KEYDOWN);
  Frame();
  EXPECT_TRUE(std::filesystem::exists(folder / "screenshot.png"));
}

TEST_F(ScreenshotKeyTest, APictureLargerThanTheGLDrawsIsLoggedAndNotWritten) {
  platform::ScreenCapture::Of(*runtime).Capture("huge.png", 100);  // 54000 x 96000 pixels
  Frame();
  EXPECT_FALSE(std::filesystem::exists(folder / "huge.png"));
  EXPECT_TRUE(log.ContainsSubstring("huge.png not saved: 54000x96000 pixels is more than the GL draws off screen"));
  // The window goes on drawing and capturing.
  platform::ScreenCapture::Of(*runtime).Capture("after.png", 2);
  Frame();
  EXPECT_TRUE(std::filesystem::exists(folder / "after.png"));
}

}  // namespace
}  // namespace toolkit
