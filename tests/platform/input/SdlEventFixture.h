#pragma once
// The window's events as a player makes them, pushed into SDL's queue and taken
// by SdlInput before each step, as the app's loop does.
#include <SDL.h>

#include <memory>
#include <string_view>

#include "platform/input/SdlInput.h"
#include "tests/platform/render/WindowFixture.h"

namespace platform {

class SdlEventFixture : public WindowFixture {
 protected:
  // Loads the scene and drops what the window system queued while opening.
  void Start(const char* scene);
  // Mouse events at a window pixel (`type`: button down, up or motion).
  void Mouse(Uint32 type, Vector2 window);
  // A press, moves in `steps` and a release, from one display point to another.
  void Drag(Vector2 from, Vector2 to, int steps = 8);
  void Click(Vector2 display);
  void Wheel(Vector2 display, int steps);
  void Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE);
  // Committed text as an input method hands it over (at most 31 bytes an event).
  void Text(std::string_view utf8);
  // What an input method is still composing.
  void Composition(std::string_view utf8);
  // One frame as the app runs it: the window's events, then the step.
  void Frame(float dt = 0.016f);

  std::unique_ptr<SdlInput> input;
};

}  // namespace platform
