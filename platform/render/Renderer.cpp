/*
 * Draws the window's frame as a render-stage system and then serves the pictures asked for during
 * it. Draw holds the whole pass order and takes the target size as an argument, so the same code
 * fills the window or a larger off-screen framebuffer. Both canvas passes share one draw list,
 * which is cleared before each of them. Captures read whatever framebuffer is bound, so they have
 * to run after drawing and before the buffers are swapped.
 */
#include "platform/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/TextRenderer.h"

namespace platform {

Renderer::Renderer(Runtime& runtime, Window& window, GlDevice& device, TextRenderer* text)
    : runtime_(runtime), window_(window), device_(device), text_(text), capture_(ScreenCapture::Of(runtime)) {
  // From here on ScreenCapture queues requests instead of logging an error.
  capture_.SetAttached(true);
  // Captures are served in the same system, straight after Render, while the back buffer still
  // holds this frame. The system captures this, so the destructor has to remove it.
  system_ = runtime_.AddSystem(FrameStage::Render, [this](Runtime&) {
    Render();
    ServeCaptures();
  });
}

Renderer::~Renderer() {
  capture_.SetAttached(false);
  runtime_.RemoveSystem(system_);
}

Letterbox Renderer::WindowLetterbox() const {
  return Letterbox::Fit(window_.size(), {kReferenceWidth, kReferenceHeight});
}

void Renderer::Render() { Draw(window_.drawableSize()); }

void Renderer::Draw(Vector2 framebuffer) {
  device_.BeginFrame();
  const Letterbox box = Letterbox::Fit(framebuffer, {kReferenceWidth, kReferenceHeight});
  glViewport(0, 0, static_cast<GLsizei>(framebuffer.x), static_cast<GLsizei>(framebuffer.y));
  // glClear obeys the scissor, so it is switched off to blacken the bars outside the letterbox as
  // well.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // GL counts viewport rows from the bottom.
  const auto vx = static_cast<GLint>(box.viewport.x);
  // With a framebuffer 1000 high and a box 700 high starting 100 from the top, the GL row is 1000
  // - 100 - 700 = 200.
  const auto vy = static_cast<GLint>(framebuffer.y - box.viewport.y - box.viewport.height);
  auto useLetterbox = [&] {
    glViewport(vx, vy, static_cast<GLsizei>(box.viewport.width), static_cast<GLsizei>(box.viewport.height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, static_cast<GLsizei>(box.viewport.width), static_cast<GLsizei>(box.viewport.height));
  };
  useLetterbox();
  if (worldPass_) {
    worldPass_(RenderContext{runtime_, device_, box, framebuffer});
    // The world pass sets its own GL state, so viewport and scissor are put back before the
    // canvases.
    useLetterbox();
  }

  const Rect display{0, 0, kReferenceWidth, kReferenceHeight};
  // Collected once, then split by worldSpace into the two canvas passes below.
  const std::vector<CanvasLayer> layers = CanvasWalk::Collect(runtime_, display);
  const std::optional<glm::mat4> worldCamera = worldCanvasCamera_ ? worldCanvasCamera_() : std::nullopt;
  DrawContext context{list_, text_};
  if (worldCamera) {
    list_.Clear();
    for (const CanvasLayer& layer : layers) {
      if (layer.worldSpace) CanvasWalk::Populate(layer, context);
    }
    // World-space canvases are tested against the depth the world pass left, so nearer meshes can
    // hide them.
    glEnable(GL_DEPTH_TEST);
    device_.Draw(list_, *worldCamera);
  }
  // Overlay canvases ignore depth; what is added to the list later covers what came earlier.
  glDisable(GL_DEPTH_TEST);
  list_.Clear();
  for (const CanvasLayer& layer : layers) {
    if (!layer.worldSpace) CanvasWalk::Populate(layer, context);
  }
  // Maps 1080 x 1920 reference units onto the letterbox with y growing upwards, whatever the pixel
  // size.
  device_.Draw(list_, glm::ortho(0.0f, kReferenceWidth, 0.0f, kReferenceHeight, -1.0f, 1.0f));
  glDisable(GL_SCISSOR_TEST);
  // Comes after both canvas passes, since either may draw text.
  if (text_ != nullptr) text_->EndFrame();
}

Screenshot Renderer::Capture() const {
  const Vector2 size = window_.drawableSize();
  return Screenshot::Capture(static_cast<int>(size.x), static_cast<int>(size.y));
}

Status Renderer::Capture(int superSize, Screenshot& out) {
  // At the window's own size the frame just drawn is read back without drawing again.
  if (superSize <= 1) {
    out = Capture();
    return {};
  }
  const Vector2 window = window_.drawableSize();
  const int width = static_cast<int>(window.x) * superSize;
  const int height = static_cast<int>(window.y) * superSize;
  GLint largest = 0;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // Checked before anything is allocated: a 1080 x 1920 window at superSize 4 needs 4320 x 7680,
  // which must fit both the renderbuffer and the viewport limits. A minimised window of size 0
  // fails here too.
  if (width <= 0 || height <= 0 || width > largest || height > largest || width > viewport[0] || height > viewport[1]) {
    return Status::Error("SCREENSHOT_TOO_LARGE", std::to_string(width) + "x" + std::to_string(height) +
                                                     " pixels is more than the GL draws off screen");
  }
  GLuint framebuffer = 0;
  GLuint buffers[2] = {0, 0};
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(2, buffers);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  Status status;
  // An incomplete framebuffer only sets the status, so the clean-up below still runs.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    status = Status::Error("SCREENSHOT_TOO_LARGE", "no off-screen picture of " + std::to_string(width) + "x" +
                                                       std::to_string(height) + " pixels");
  } else {
    // Canvases keep their reference units, so the picture has the same layout with more pixels. It
    // is read while the off-screen framebuffer is still bound.
    Draw({static_cast<float>(width), static_cast<float>(height)});
    out = Screenshot::Capture(width, height);
  }
  // The window's framebuffer is bound again on success and failure alike, so later drawing goes to
  // the window.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(2, buffers);
  return status;
}

void Renderer::ServeCaptures() {
  // TakeRequests empties the queue, so a failed request is logged once and not tried again.
  for (const ScreenCapture::Request& request : capture_.TakeRequests()) {
    Screenshot shot;
    Status status = Capture(request.superSize, shot);
    if (status) status = shot.SavePng(request.file);
    if (status) {
      Log::Info("ScreenCapture: " + request.file.string() + " saved, " + std::to_string(shot.width()) + "x" +
                std::to_string(shot.height()));
    } else {
      Log::Error("ScreenCapture: " + request.file.string() + " not saved: " + status.message());
    }
  }
}

}  // namespace platform
