#include "platform/render/ScreenCapture.h"

#include <memory>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

ScreenCapture& ScreenCapture::Of(Runtime& runtime) {
  static std::unordered_map<const Runtime*, std::weak_ptr<ScreenCapture>> captures;
  if (auto found = captures.find(&runtime); found != captures.end()) {
    if (auto capture = found->second.lock()) return *capture;
  }
  auto capture = std::make_shared<ScreenCapture>();
  captures[&runtime] = capture;
  // The runtime holds it through a stage that does nothing, so it lives and dies with the runtime.
  runtime.AddSystem(FrameStage::Render, [capture](Runtime&) {});
  return *capture;
}

void ScreenCapture::Capture(const std::filesystem::path& file, int superSize) {
  const std::filesystem::path resolved = file.is_relative() && !folder_.empty() ? folder_ / file : file;
  if (!attached_) {
    Log::Error("ScreenCapture: no window to capture " + resolved.string());
    return;
  }
  requests_.push_back({resolved, superSize < 1 ? 1 : superSize});
}

}  // namespace platform
