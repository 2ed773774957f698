/*
 * Passes clipboard text between SDL and std::string; GetText copies SDL's buffer before freeing
 * it, and null becomes an empty string.
 */
#include "platform/input/SdlClipboard.h"

#include <SDL.h>

namespace platform {

std::string SdlClipboard::GetText() const {
  char* text = SDL_GetClipboardText();
  std::string out = text != nullptr ? text : "";
  SDL_free(text);
  return out;
}

void SdlClipboard::SetText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

}  // namespace platform
