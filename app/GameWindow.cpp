/*
 * Builds the window, the GL objects that draw into it and the input readers, and takes them down
 * in the opposite order. A frame runs BeforeStep, then the runtime's step, then AfterStep. Toolkit
 * code and the event system reach this object's input through hooks that Open installs last and
 * the destructor clears.
 */
#include "app/GameWindow.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "toolkit/util/PointerInput.h"

namespace app {

std::unique_ptr<GameWindow> GameWindow::Open(platform::Runtime& runtime, bool vsync, platform::Status& status) {
  platform::Window::Options options;
  options.vsync = vsync;
  std::unique_ptr<GameWindow> game(new GameWindow(runtime));
  game->window_ = platform::Window::Open(options, status);
  // An early return destroys the half-built object, which is why the destructor tests renderer_
  // and input_ before it clears their hooks.
  if (!game->window_) return nullptr;
  game->device_ = std::make_unique<platform::GlDevice>();
  if (status = game->device_->Init(); !status) return nullptr;
  game->text_ = std::make_unique<platform::TextLayout>();
  game->worldPass_ = std::make_unique<platform::WorldPass>();
  if (status = game->worldPass_->Init(); !status) return nullptr;
  game->renderer_ = std::make_unique<platform::Renderer>(runtime, *game->window_, *game->device_, game->text_.get());
  // The callback holds a raw pointer, so worldPass_ has to outlive renderer_.
  game->renderer_->SetWorldPass([pass = game->worldPass_.get()](const platform::RenderContext& context) {
    pass->Draw(context);
  });
  game->renderer_->SetWorldCanvasCamera([&runtime] { return platform::WorldPass::MainViewProjection(runtime); });
  game->input_ = std::make_unique<platform::SdlInput>(runtime);
  game->accelerometer_ = std::make_unique<platform::SdlAccelerometer>(runtime);
  // What toolkit code polls (a showcase turned by dragging, the pointer on the ground).
  toolkit::PointerInput::SetReader([input = game->input_.get()] {
    const platform::SdlInput::Pointer& pointer = input->pointer();
    return toolkit::PointerInput::State{pointer.pressedThisFrame, pointer.held, pointer.position};
  });
  game->worldPointer_ = std::make_shared<platform::WorldPointer>(runtime);
  // This hook shares ownership of the pointer handler, unlike the reader above, which borrows
  // input_.
  platform::EventSystem::Of(runtime).SetWorldHook(
      [pointer = game->worldPointer_](const platform::PointerEventData& event) { return pointer->Handle(event); });
  const platform::Vector2 size = game->window_->size();
  platform::Log::Info("tabbychess: window " + std::to_string(static_cast<int>(size.x)) + "x" +
                      std::to_string(static_cast<int>(size.y)) + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return game;
}

GameWindow::~GameWindow() {
  // GL objects go before their context, the renderer before the runtime it drew.
  if (renderer_) platform::EventSystem::Of(runtime_).SetWorldHook({});
  // The reader must go before input_ is reset, or a later poll would follow a dangling pointer.
  if (input_) toolkit::PointerInput::SetReader({});
  accelerometer_.reset();
  input_.reset();
  renderer_.reset();
  worldPass_.reset();
  text_.reset();
  device_.reset();
  window_.reset();
}

bool GameWindow::BeforeStep() {
  input_->Pump(renderer_->WindowLetterbox());
  accelerometer_->Pump();
  // Asked after the pump, so a close request among the events just taken already prevents this
  // frame's step.
  return !input_->closeRequested();
}

void GameWindow::AfterStep() { window_->Swap(); }

platform::Status GameWindow::SaveScreenshot(const std::filesystem::path& file, long& drawnPixels) {
  const platform::Screenshot shot = renderer_->Capture();
  drawnPixels = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const auto p = shot.At(x, y);
      // A pixel counts when one colour channel is nonzero: (0, 0, 1) counts, pure black does not.
      // The count is set even if saving then fails.
      if (p.r != 0 || p.g != 0 || p.b != 0) ++drawnPixels;
    }
  }
  return shot.SavePng(file);
}

}  // namespace app
