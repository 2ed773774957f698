#pragma once
// Key and text input for the selected control. The window maps its key codes to
// Key (only the keys the controls act on; others arrive as Unknown) and hands
// committed text as UTF-8, so any input method works: one event may carry several
// characters, or a whole composed syllable. Composition (text an input method is
// still building) arrives separately and is shown, not committed.
#include <optional>
#include <string_view>

#include "platform/ui/Rect.h"

namespace platform {

enum class Key { Unknown, Backspace, Delete, Left, Right, Up, Down, Home, End, Return, Escape, Tab, A, C, V, X };

struct KeyEvent {
  Key key = Key::Unknown;
  bool shift = false;
  bool command = false;  // Ctrl (the platform's shortcut modifier)
};

class KeyHandler {
 public:
  virtual ~KeyHandler() = default;
  // True when it used the key.
  virtual bool OnKey(const KeyEvent& event) = 0;
  virtual void OnTextInput(std::string_view utf8) = 0;
  virtual void OnTextComposition(std::string_view utf8) { (void)utf8; }
  // While true, the window asks its platform for text input (an on-screen or IME keyboard).
  virtual bool WantsTextInput() const = 0;
  // Where an input method may show what it composes and its candidates: the
  // caret's line, in display units, as last drawn; nothing when unknown.
  virtual std::optional<Rect> TextInputArea() const { return std::nullopt; }
};

}  // namespace platform
