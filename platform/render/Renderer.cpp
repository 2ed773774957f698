#include "platform/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Window.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/TextRenderer.h"

namespace platform {

Renderer::Renderer(Runtime& runtime, Window& window, GlDevice& device, TextRenderer* text)
    : runtime_(runtime), window_(window), device_(device), text_(text) {
  system_ = runtime_.AddSystem(FrameStage::Render, [this](Runtime&) { Render(); });
}

Renderer::~Renderer() { runtime_.RemoveSystem(system_); }

Letterbox Renderer::WindowLetterbox() const {
  return Letterbox::Fit(window_.size(), {kReferenceWidth, kReferenceHeight});
}

void Renderer::Render() {
  device_.BeginFrame();
  const Vector2 framebuffer = window_.drawableSize();
  const Letterbox box = Letterbox::Fit(framebuffer, {kReferenceWidth, kReferenceHeight});
  glViewport(0, 0, static_cast<GLsizei>(framebuffer.x), static_cast<GLsizei>(framebuffer.y));
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // GL counts viewport rows from the bottom.
  const auto vx = static_cast<GLint>(box.viewport.x);
  const auto vy = static_cast<GLint>(framebuffer.y - box.viewport.y - box.viewport.height);
  auto useLetterbox = [&] {
    glViewport(vx, vy, static_cast<GLsizei>(box.viewport.width), static_cast<GLsizei>(box.viewport.height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, static_cast<GLsizei>(box.viewport.width), static_cast<GLsizei>(box.viewport.height));
  };
  useLetterbox();
  if (worldPass_) {
    worldPass_(RenderContext{runtime_, device_, box, framebuffer});
    useLetterbox();
  }

  const Rect display{0, 0, kReferenceWidth, kReferenceHeight};
  const std::vector<CanvasLayer> layers = CanvasWalk::Collect(runtime_, display);
  const std::optional<glm::mat4> worldCamera = worldCanvasCamera_ ? worldCanvasCamera_() : std::nullopt;
  DrawContext context{list_, text_};
  if (worldCamera) {
    list_.Clear();
    for (const CanvasLayer& layer : layers) {
      if (layer.worldSpace) CanvasWalk::Populate(layer, context);
    }
    glEnable(GL_DEPTH_TEST);
    device_.Draw(list_, *worldCamera);
  }
  glDisable(GL_DEPTH_TEST);
  list_.Clear();
  for (const CanvasLayer& layer : layers) {
    if (!layer.worldSpace) CanvasWalk::Populate(layer, context);
  }
  device_.Draw(list_, glm::ortho(0.0f, kReferenceWidth, 0.0f, kReferenceHeight, -1.0f, 1.0f));
  glDisable(GL_SCISSOR_TEST);
  if (text_ != nullptr) text_->EndFrame();
}

Screenshot Renderer::Capture() const {
  const Vector2 size = window_.drawableSize();
  return Screenshot::Capture(static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace platform
