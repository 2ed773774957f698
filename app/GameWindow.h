#pragma once
// GameWindow: the desktop window around the runtime: the window and its GL
// device, the renderer at the render stage, and the window's input before each
// step, pointer events no canvas graphic takes sent on into the 3D scene, and the
// pointer as toolkit code polls it, and the device's acceleration. The
// frame loop is the app's; headless runs simply have no GameWindow.
#include <filesystem>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/core/Status.h"
#include "platform/input/SdlAccelerometer.h"
#include "platform/input/SdlInput.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/WorldPass.h"
#include "platform/render/WorldPointer.h"
#include "platform/render/Window.h"

namespace app {

class GameWindow {
 public:
  // Null, with the reason in `status`, when there is no display or no GL 3.3.
  static std::unique_ptr<GameWindow> Open(platform::Runtime& runtime, bool vsync, platform::Status& status);
  ~GameWindow();

  // Takes the window's events; false once the window was closed.
  bool BeforeStep();
  // Shows the frame the step drew.
  void AfterStep();
  // The frame the last step drew (call between the step and AfterStep).
  platform::Status SaveScreenshot(const std::filesystem::path& file, long& drawnPixels);
  platform::Renderer& renderer() { return *renderer_; }
  // The display's refresh rate in hertz; 0 when it is not known.
  double RefreshRate() const { return window_->refreshRate(); }

 private:
  explicit GameWindow(platform::Runtime& runtime) : runtime_(runtime) {}
  platform::Runtime& runtime_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::GlDevice> device_;
  std::unique_ptr<platform::TextLayout> text_;
  std::unique_ptr<platform::WorldPass> worldPass_;
  std::unique_ptr<platform::Renderer> renderer_;
  std::unique_ptr<platform::SdlInput> input_;
  std::unique_ptr<platform::SdlAccelerometer> accelerometer_;
  std::shared_ptr<platform::WorldPointer> worldPointer_;
};

}  // namespace app
