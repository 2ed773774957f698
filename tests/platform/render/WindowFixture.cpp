/*
 * Gives each test a real window with a GL device, runtime, text layout and renderer, then steps,
 * captures and saves frames. SetUp builds them in order of need, since the renderer is handed the
 * other four, and TearDown releases them in reverse. Load and Shot each advance the runtime by 16
 * ms.
 */
#include "tests/platform/render/WindowFixture.h"

#include <SDL.h>

#include "platform/ui/UiComponents.h"

namespace platform {

void WindowFixture::SetUp() {
  Status status;
  Window::Options options;
  // Without vsync a swap does not wait for the display's refresh.
  options.vsync = false;
  window = Window::Open(options, status);
  ASSERT_TRUE(window) << status.message();
  device = std::make_unique<GlDevice>();
  ASSERT_TRUE(device->Init()) << "GL device";
  runtime = std::make_unique<Runtime>();
  UiComponents::Register(runtime->registry());
  text = std::make_unique<TextLayout>();
  renderer = std::make_unique<Renderer>(*runtime, *window, *device, text.get());
}

void WindowFixture::TearDown() {
  renderer.reset();
  runtime.reset();
  text.reset();
  device.reset();
  window.reset();
}

void WindowFixture::Load(const char* json) {
  runtime->AddSceneSource("Test", json);
  ASSERT_TRUE(runtime->LoadScene("Test"));
  runtime->Step(0.016f);
}

Screenshot WindowFixture::Shot(const std::string& name) {
  // Let the window system settle a resize before the frame is drawn.
  SDL_PumpEvents();
  runtime->Step(0.016f);
  Screenshot shot = renderer->Capture();
  const std::string file = std::string(CHESS_SCREENSHOT_DIR) + "/" + name + ".png";
  EXPECT_TRUE(shot.SavePng(file)) << file;
  // Swapped only after the capture, because OpenGL leaves the back buffer undefined after a swap.
  window->Swap();
  return shot;
}

Vector2 WindowFixture::ToWindow(Vector2 display) const {
  return Letterbox::Fit(window->drawableSize(), {Renderer::kReferenceWidth, Renderer::kReferenceHeight})
      .ToWindow(display);
}

}  // namespace platform
