#include "platform/input/Keyboard.h"

#include <memory>
#include <unordered_map>

#include "platform/core/Runtime.h"

namespace platform {

Keyboard& Keyboard::Of(Runtime& runtime) {
  // Owned by a system of the runtime, so it goes with it; a frame's downs and ups
  // are forgotten once the frame has been drawn.
  static std::unordered_map<const Runtime*, std::weak_ptr<Keyboard>> keyboards;
  if (auto found = keyboards.find(&runtime); found != keyboards.end()) {
    if (auto keyboard = found->second.lock()) return *keyboard;
  }
  auto keyboard = std::make_shared<Keyboard>();
  keyboards[&runtime] = keyboard;
  runtime.AddSystem(FrameStage::Render, [keyboard](Runtime&) { keyboard->EndFrame(); });
  return *keyboard;
}

void Keyboard::EndFrame() {
  down_.clear();
  up_.clear();
}

void Keyboard::Press(const std::string& name) {
  if (held_.insert(name).second) down_.insert(name);
}

void Keyboard::Release(const std::string& name) {
  if (held_.erase(name) > 0) up_.insert(name);
}

}  // namespace platform
