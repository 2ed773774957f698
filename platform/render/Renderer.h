#pragma once
// Renderer: draws one frame into the window at the runtime's render stage.
//
//   1. clear the window black, and set the viewport to the letterbox (Letterbox.h)
//   2. the world pass: the 3D back end draws every camera here (SetWorldPass); it
//      gets the device, the viewport and the runtime, and owns its own GL state
//   3. world-space canvases, with the matrix SetWorldCanvasCamera gives (none: skipped)
//   4. overlay canvases, lowest sort order first (Canvas.h), in one draw list
// The caller swaps the buffers after the step (a screenshot reads the back buffer
// before that). Then the frame's ScreenCapture requests are served.
#include <functional>
#include <memory>
#include <optional>

#include <glm/mat4x4.hpp>

#include "platform/core/Runtime.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Letterbox.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/DrawList.h"

namespace platform {

class TextRenderer;
class Window;

struct RenderContext {
  Runtime& runtime;
  GlDevice& device;
  Letterbox letterbox;  // the viewport in window pixels (GL's is from the bottom)
  Vector2 framebuffer;  // the window's drawable size in pixels
};

class Renderer {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  // Registers its render stage; `text` may be null (labels then draw nothing).
  Renderer(Runtime& runtime, Window& window, GlDevice& device, TextRenderer* text);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  using WorldPass = std::function<void(const RenderContext&)>;
  void SetWorldPass(WorldPass pass) { worldPass_ = std::move(pass); }
  using WorldCanvasCamera = std::function<std::optional<glm::mat4>()>;
  void SetWorldCanvasCamera(WorldCanvasCamera camera) { worldCanvasCamera_ = std::move(camera); }

  void Render();
  // The letterbox of the window now, in window coordinates (for mapping the mouse).
  Letterbox WindowLetterbox() const;
  const FrameStats& lastFrame() const { return device_.stats(); }
  Screenshot Capture() const;
  // The frame drawn again off screen at `superSize` times the window's pixels;
  // fails when the GL cannot hold a picture that large.
  Status Capture(int superSize, Screenshot& out);

 private:
  void Draw(Vector2 framebuffer);
  void ServeCaptures();

  Runtime& runtime_;
  Window& window_;
  GlDevice& device_;
  TextRenderer* text_;
  ScreenCapture& capture_;
  SystemId system_ = 0;
  WorldPass worldPass_;
  WorldCanvasCamera worldCanvasCamera_;
  DrawList list_;
};

}  // namespace platform
