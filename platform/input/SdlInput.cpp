/*
 * Drains SDL's event queue once per Pump and turns it into three kinds of result: actions posted
 * to the EventSystem, key names pressed or released on the Keyboard, and the pointer and close
 * flags that callers poll. Positions pass through the letterbox before they are posted or stored.
 * Once the queue is empty, SDL's text input is matched to what the EventSystem wants. pressed_
 * carries a gesture from one Pump to the next.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/input/Keyboard.h"
#include "platform/input/SdlClipboard.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/KeyEvent.h"

namespace platform {

namespace {

// The keys the canvas controls act on; the Keyboard sees every key by its name.
Key ControlKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    // Both Enter keys act alike on controls, though the Keyboard still tells them apart by name.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_a: return Key::A;
    case SDLK_c: return Key::C;
    case SDLK_v: return Key::V;
    case SDLK_x: return Key::X;
    default: return Key::Unknown;
  }
}

}  // namespace

SdlInput::SdlInput(Runtime& runtime) : runtime_(runtime) {
  EventSystem::Of(runtime_).SetClipboard(std::make_shared<SdlClipboard>());
}

void SdlInput::Pump(const Letterbox& letterbox) {
  EventSystem& events = EventSystem::Of(runtime_);
  Keyboard& keyboard = Keyboard::Of(runtime_);
  auto at = [&](Sint32 x, Sint32 y) { return letterbox.ToDisplay({static_cast<float>(x), static_cast<float>(y)}); };
  // Only the press flag is per Pump; held and position carry over. A press and release taken in
  // one Pump end with pressedThisFrame true and held false.
  pointer_.pressedThisFrame = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        break;
      // Touches arrive as mouse events too (SDL's default), so one path serves both.
      case SDL_MOUSEBUTTONDOWN: {
        const Vector2 window{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        // Leaving before pressed_ is set also drops the release that belongs to this press.
        if (event.button.button != SDL_BUTTON_LEFT || !letterbox.Contains(window)) break;
        pressed_ = true;
        const Vector2 p = at(event.button.x, event.button.y);
        pointer_ = {true, true, p};
        events.Post([p](EventSystem& e) { e.PointerDown(p); });
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        // Contains is not asked here, so a gesture begun inside the picture still ends when the
        // button is let go over a bar.
        if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
        pressed_ = false;
        const Vector2 p = at(event.button.x, event.button.y);
        pointer_.held = false;
        pointer_.position = p;
        events.Post([p](EventSystem& e) { e.PointerUp(p); });
        break;
      }
      case SDL_MOUSEMOTION: {
        const Vector2 p = at(event.motion.x, event.motion.y);
        pointer_.position = p;
        // Polled position follows every motion, but the EventSystem hears of moves only during a
        // gesture.
        if (!pressed_) break;
        events.Post([p](EventSystem& e) { e.PointerMove(p); });
        break;
      }
      case SDL_MOUSEWHEEL: {
        // Where the pointer was when the wheel turned, not where it is now.
        const Vector2 p = at(event.wheel.mouseX, event.wheel.mouseY);
        // A flipped wheel reports its values negated: y = -1 becomes 1 here.
        const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        const Vector2 delta{sign * static_cast<float>(event.wheel.x), sign * static_cast<float>(event.wheel.y)};
        events.Post([p, delta](EventSystem& e) { e.Scroll(p, delta); });
        break;
      }
      case SDL_KEYDOWN: {
        // Repeats are kept from the Keyboard but still posted below, so a control sees a held
        // Backspace again and again.
        if (event.key.repeat == 0) keyboard.Press(SDL_GetKeyName(event.key.keysym.sym));
        const KeyEvent key{ControlKey(event.key.keysym.sym), (event.key.keysym.mod & KMOD_SHIFT) != 0,
                           (event.key.keysym.mod & KMOD_CTRL) != 0};
        events.Post([key](EventSystem& e) { e.KeyDown(key); });
        break;
      }
      case SDL_KEYUP:
        keyboard.Release(SDL_GetKeyName(event.key.keysym.sym));
        break;
      case SDL_TEXTINPUT: {
        // Copied because the next poll overwrites the event's buffer; the posted action owns its
        // text.
        const std::string text = event.text.text;
        events.Post([text](EventSystem& e) { e.TextInput(text); });
        break;
      }
      case SDL_TEXTEDITING: {
        const std::string text = event.edit.text;
        events.Post([text](EventSystem& e) { e.TextComposition(text); });
        break;
      }
      default:
        break;
    }
  }
  // Typed text (and an input method's window) only while a control asks for it.
  const bool wants = events.WantsTextInput();
  if (wants && SDL_IsTextInputActive() == SDL_FALSE) SDL_StartTextInput();
  if (!wants && SDL_IsTextInputActive() == SDL_TRUE) SDL_StopTextInput();
  // The input method's window goes beside the caret.
  const std::optional<Rect> area = wants ? events.TextInputArea() : std::nullopt;
  if (area && area != inputArea_) {
    // Display y points up and window y down, so the area's upper edge is y + height.
    const Vector2 top = letterbox.ToWindow({area->x, area->y + area->height});
    const Vector2 bottom = letterbox.ToWindow({area->x + area->width, area->y});
    // A caret 0.4 pixels wide would truncate to 0; the minimum keeps it at 1.
    SDL_Rect rect{static_cast<int>(top.x), static_cast<int>(top.y), std::max(1, static_cast<int>(bottom.x - top.x)),
                  std::max(1, static_cast<int>(bottom.y - top.y))};
    SDL_SetTextInputRect(&rect);
  }
  // Stored even when empty, so a control that asks again at the same place has its area sent anew.
  inputArea_ = area;
}

}  // namespace platform
