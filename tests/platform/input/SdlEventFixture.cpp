/*
 * Turns a test's gestures into events on SDL's queue, which Frame passes through SdlInput before
 * it steps the runtime. Mouse, Wheel, Key, Text and Composition only queue, so their effect waits
 * for the next Frame or pump, while Click and Drag run frames themselves. Start must come first,
 * as it creates the input that Frame uses.
 */
#include "tests/platform/input/SdlEventFixture.h"

#include <algorithm>
#include <cstring>

namespace platform {

void SdlEventFixture::Start(const char* scene) {
  input = std::make_unique<SdlInput>(*runtime);
  Load(scene);
  // Pumping first brings what the system still holds into the queue, so that the flush drops it
  // too and it cannot mix with the test's events.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void SdlEventFixture::Mouse(Uint32 type, Vector2 window) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = static_cast<Sint32>(window.x);
    event.motion.y = static_cast<Sint32>(window.y);
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(window.x);
    event.button.y = static_cast<Sint32>(window.y);
  }
  SDL_PushEvent(&event);
}

void SdlEventFixture::Drag(Vector2 from, Vector2 to, int steps) {
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow(from));
  Frame();
  for (int i = 1; i <= steps; ++i) {
    // Counting from 1 makes t run from 1/8 to 1 with the default 8 steps, so the last motion is
    // already at the release point.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Mouse(SDL_MOUSEMOTION, ToWindow({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
    Frame();
  }
  Mouse(SDL_MOUSEBUTTONUP, ToWindow(to));
  Frame();
}

void SdlEventFixture::Click(Vector2 display) {
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow(display));
  Mouse(SDL_MOUSEBUTTONUP, ToWindow(display));
  Frame();
}

void SdlEventFixture::Wheel(Vector2 display, int steps) {
  const Vector2 at = ToWindow(display);
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = steps;
  event.wheel.preciseY = static_cast<float>(steps);
  event.wheel.mouseX = static_cast<Sint32>(at.x);
  event.wheel.mouseY = static_cast<Sint32>(at.y);
  SDL_PushEvent(&event);
}

void SdlEventFixture::Key(Uint32 type, SDL_Keycode key, Uint16 mod) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

void SdlEventFixture::Text(std::string_view utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // One byte stays free for the closing zero, which the zeroed event supplies; longer text is cut.
  const std::size_t n = std::min(utf8.size(), sizeof(event.text.text) - 1);
  std::memcpy(event.text.text, utf8.data(), n);
  SDL_PushEvent(&event);
}

void SdlEventFixture::Composition(std::string_view utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTEDITING;
  const std::size_t n = std::min(utf8.size(), sizeof(event.edit.text) - 1);
  std::memcpy(event.edit.text, utf8.data(), n);
  event.edit.start = 0;
  event.edit.length = static_cast<Sint32>(n);
  SDL_PushEvent(&event);
}

void SdlEventFixture::Frame(float dt) {
  input->Pump(renderer->WindowLetterbox());
  runtime->Step(dt);
}

}  // namespace platform
