#pragma once
// Window: the game's SDL window with its OpenGL 3.3 core context, portrait
// 540 x 960 by default and resizable, multisampled 4x where the GL offers it. Open fails with one clear status when there
// is no display ("NO_DISPLAY") or no GL 3.3 core context ("NO_GL_CONTEXT").
#include <memory>
#include <string>

#include "platform/core/Status.h"
#include "platform/core/Vector2.h"

struct SDL_Window;

namespace platform {

class Window {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    std::string title = "Tabby Chess";
    bool vsync = true;
    // Samples per pixel of the window's multisampling, where the GL offers it.
    int samples = 4;
  };

  static std::unique_ptr<Window> Open(const Options& options, Status& status);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  // In window coordinates (what the mouse reports).
  Vector2 size() const;
  // In pixels of the GL framebuffer (larger on high-density screens).
  Vector2 drawableSize() const;
  // Samples per pixel of the window's frame buffer; 0 when it is not multisampled.
  int samples() const;
  void SetSize(int width, int height);
  // Of the display the window is on, in hertz; 0 when the display does not say.
  double refreshRate() const;
  void Swap();

 private:
  Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
  SDL_Window* window_;
  void* context_;
};

}  // namespace platform
