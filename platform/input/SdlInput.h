#pragma once
// SdlInput: the window's events into the runtime, once before each step. Mouse
// buttons and touches become pointer gestures of the EventSystem in display units
// (through the letterbox; presses in the black bars are dropped), the wheel a
// scroll, keys the Keyboard's state and the selected control's key events, typed
// text its text input (the desktop clipboard serves copy and paste, and an input
// method's window is placed at the selected control's caret); closing the window
// asks the loop to stop. A resize needs nothing here: the renderer fits the
// letterbox to the window each frame.
#include <optional>

#include "platform/core/Vector2.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/Rect.h"

namespace platform {

class Runtime;

class SdlInput {
 public:
  explicit SdlInput(Runtime& runtime);
  // The primary pointer as code polls it each frame, in display units (y up).
  struct Pointer {
    bool pressedThisFrame = false;
    bool held = false;
    Vector2 position;
  };

  // Takes every pending event; `letterbox` maps window coordinates to the display.
  void Pump(const Letterbox& letterbox);
  bool closeRequested() const { return closeRequested_; }
  const Pointer& pointer() const { return pointer_; }

 private:
  Runtime& runtime_;
  bool closeRequested_ = false;
  bool pressed_ = false;
  Pointer pointer_;
  std::optional<Rect> inputArea_;  // the last one the window was told
};

}  // namespace platform
