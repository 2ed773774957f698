/*
 * Builds the window in stages (SDL's video subsystem, the window, its GL context) and takes them
 * down in reverse, both when a stage of Open fails and in the destructor. The context is current
 * on the opening thread once Open succeeds, and samples and Swap rely on that. The size, sample
 * and refresh queries ask SDL or GL at each call, so a resize or a move to another display needs
 * no bookkeeping here.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace platform {

std::unique_ptr<Window> Window::Open(const Options& options, Status& status) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    status = Status::Error("NO_DISPLAY", std::string("no display to open a window on (") + SDL_GetError() +
                                             "); --headless runs without one");
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Multisampled edges where the GL offers them, else a plain window.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.samples > 1 ? options.samples : 0);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  // Retried only if samples were asked for; with samples at 1 the second request would equal the
  // first.
  if (window == nullptr && options.samples > 1) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
  }
  if (window == nullptr) {
    // The error text is taken before the cleanup, whose own SDL calls could replace it.
    status = Status::Error("NO_GL_CONTEXT", std::string("cannot open an OpenGL window (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  // epoxy_gl_version gives 10 * major + minor, so 3.3 reads as 33; it needs a current context,
  // hence the null test first.
  if (context == nullptr || epoxy_gl_version() < 33) {
    status = Status::Error("NO_GL_CONTEXT", std::string("no OpenGL 3.3 core context (") +
                                                (context == nullptr ? SDL_GetError() : "the driver offers less") + ")");
    if (context != nullptr) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  if (options.samples > 1) glEnable(GL_MULTISAMPLE);
  status = {};
  return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// GL_SAMPLES describes the framebuffer bound for drawing, so the window's own has to be bound
// here.
int Window::samples() const {
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  return samples;
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

double Window::refreshRate() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0.0;
  return mode.refresh_rate;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace platform
