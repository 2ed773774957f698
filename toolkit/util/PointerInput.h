#pragma once
// The primary pointer as toolkit code polls it each frame (drags, screen points).
// The input layer installs the reader; until then the pointer is never held and
// rests at the origin.
#include <functional>

#include "platform/core/Vector2.h"

namespace toolkit {

class PointerInput {
 public:
  struct State {
    bool pressedThisFrame = false;
    bool held = false;
    platform::Vector2 position;  // screen pixels, (0, 0) at the bottom left
  };

  static State Read() { return reader_ ? reader_() : State{}; }
  static void SetReader(std::function<State()> reader) { reader_ = std::move(reader); }

 private:
  static inline std::function<State()> reader_;
};

}  // namespace toolkit
