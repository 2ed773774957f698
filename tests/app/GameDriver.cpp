/*
 * Drives the real game from a test: input goes in as SDL events, time advances in fixed steps and
 * results come out as rectangles, label texts and pixel counts. Start must succeed before anything
 * that steps, looks up or captures, because those methods use the game without a check. Paths are
 * resolved to window pixels by DrawnRect, and Click aims at the centre of what it returns. Events
 * wait in SDL's queue until a frame is stepped, so the input methods end with one. Game time moves
 * only with frames, while the limits on waiting are in real time.
 */
#include "GameDriver.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/ServerSettings.h"
#include "net/GameClientModel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/EventSystem.h"
#include "tests/e2e/NewPlayerWelcome.h"
#include "toolkit/content/AllGallerySpriteList.h"

namespace app {
namespace {

// Real seconds on the steady clock, so a change of the system's time cannot shorten or stretch a
// wait.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Queues a left button event; the position loses its fraction, as SDL takes whole pixels. SDL
// copies the event, so the local one may go.
void PushMouse(Uint32 type, platform::Vector2 at) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<Sint32>(at.x);
  event.button.y = static_cast<Sint32>(at.y);
  SDL_PushEvent(&event);
}

}  // namespace

GameDriver::GameDriver() {
  // The process id keeps tests that run at the same time apart; a folder left by an earlier
  // process with the same id is emptied first.
  home_ = std::filesystem::temp_directory_path() / ("tabbychess-app-test-" + std::to_string(getpid()));
  std::filesystem::remove_all(home_);
  std::filesystem::create_directories(home_);
  // Set before Start, so that the game finds its user folders here from the beginning. The
  // variables hold for the whole process.
  setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
}

GameDriver::~GameDriver() {
  // The game goes first, while its folders still exist. The error code keeps a failed removal from
  // throwing out of the destructor.
  game_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

bool GameDriver::Start(const std::string& serverUrl, const std::filesystem::path& scenes) {
  Game::Options options;
  // Without vsync the display does not set the pace; Frame's short sleep does.
  options.vsync = false;
  options.content = CHESS_SOURCE_CONTENT_DIR;
  options.scenes = scenes.empty() ? options.content / "scenes" : scenes;
  // An empty address leaves the server option at its default.
  if (!serverUrl.empty()) {
    ServerSettings server;
    server.serverOverride = serverUrl;
    options.server = server.ToDeployment();
  }
  game_ = Game::Start(options);
  return game_ != nullptr;
}

void GameDriver::Frame() {
  game_->Step(kFrame);
  game_->Present();
  // Leaves real time to the server and to other threads between the steps.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The condition is tested before the deadline, so one that already holds succeeds without a frame,
// and one met by the last frame still counts.
bool GameDriver::RunUntil(const std::function<bool()>& done, double seconds) {
  const double until = Now() + seconds;
  while (!done()) {
    if (Now() > until) return false;
    Frame();
  }
  return true;
}

void GameDriver::RunFor(double seconds) {
  // Rounds to the nearest whole number of frames: 0.2 s gives 12, and zero draws none.
  for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) Frame();
}

std::optional<platform::Rect> GameDriver::DrawnRect(const std::string& path) {
  platform::Runtime& runtime = game_->runtime();
  const platform::GameObject* target = runtime.Find(path);
  if (target == nullptr || !target->activeInHierarchy()) return std::nullopt;
  const platform::Rect display = platform::EventSystem::Of(runtime).canvas();
  const platform::Letterbox box = game_->window()->renderer().WindowLetterbox();
  for (const platform::CanvasLayer& layer : platform::CanvasWalk::Collect(runtime, display)) {
    // Canvases placed in the 3D world are passed over, since their nodes do not map to the window
    // through the letterbox alone.
    if (layer.worldSpace) continue;
    for (const platform::CanvasNode& node : layer.nodes) {
      if (node.object != target) continue;
      const glm::vec4 low = node.matrix * glm::vec4(node.rect.x, node.rect.y, 0.0f, 1.0f);
      const glm::vec4 high = node.matrix * glm::vec4(node.rect.x + node.rect.width, node.rect.y + node.rect.height, 0.0f, 1.0f);
      // Display y goes up, window y down: the high corner is the top left.
      const platform::Vector2 topLeft = box.ToWindow({low.x, high.y});
      const platform::Vector2 bottomRight = box.ToWindow({high.x, low.y});
      return platform::Rect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
  }
  // Active, but not among the nodes collected from a screen canvas.
  return std::nullopt;
}

// Press and release are both queued before the one frame that handles them.
void GameDriver::ClickAt(platform::Vector2 window) {
  PushMouse(SDL_MOUSEBUTTONDOWN, window);
  PushMouse(SDL_MOUSEBUTTONUP, window);
  Frame();
}

void GameDriver::DragHeld(platform::Vector2 from, platform::Vector2 to, int frames) {
  PushMouse(SDL_MOUSEBUTTONDOWN, from);
  Frame();
  for (int i = 1; i <= frames; ++i) {
    // Runs from 1/frames to exactly 1, so the last move ends on the target: from x 100 to 200 in 4
    // frames the mouse visits 125, 150, 175 and 200.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = static_cast<Sint32>(from.x + (to.x - from.x) * t);
    event.motion.y = static_cast<Sint32>(from.y + (to.y - from.y) * t);
    SDL_PushEvent(&event);
    Frame();
  }
}

void GameDriver::Release(platform::Vector2 at) {
  PushMouse(SDL_MOUSEBUTTONUP, at);
  Frame();
}

// Does not ask what lies on top: the click goes to whatever takes input at that point, which may
// be a dialog over the named object.
bool GameDriver::Click(const std::string& path) {
  const std::optional<platform::Rect> rect = DrawnRect(path);
  if (!rect) return false;
  ClickAt(rect->center());
  return true;
}

bool GameDriver::CloseNewPlayerWelcome(double seconds, const std::string& below) {
  // The shared helper works through these two callbacks; each of its waits gets the full limit,
  // not a share of it.
  return e2e::CloseNewPlayerWelcome([this](const std::string& path) { return Click(path); },
                                    [this, seconds](const std::function<bool()>& done) { return RunUntil(done, seconds); },
                                    below);
}

bool GameDriver::RunUntilStoreIsIn(double seconds) {
  return RunUntil(
      [] {
        // Looked up again for every frame, since either instance may not exist yet; a null one
        // just means not ready.
        const net::GameClientModel* model = net::GameClientModel::Instance();
        const auto* gallery = toolkit::AllGallerySpriteList::Instance();
        return model != nullptr && model->player() && !model->playerExchanges().empty() && gallery != nullptr &&
               gallery->FullyLoaded;
      },
      seconds);
}

bool GameDriver::PressKey(const std::string& name) {
  const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  if (code == SDLK_UNKNOWN) return false;
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    SDL_PushEvent(&event);
  }
  Frame();
  return true;
}

std::optional<platform::Vector2> GameDriver::WindowPixelOf(platform::Vector3 world) {
  const platform::GameObject* object = game_->runtime().Find("Main Camera");
  const auto* camera = object != nullptr ? object->GetComponent<platform::Camera>() : nullptr;
  if (camera == nullptr) return std::nullopt;
  // The camera answers in display units with y up; the letterbox turns them into window pixels.
  const platform::Vector3 display = camera->WorldToScreenPoint(world);
  return game_->window()->renderer().WindowLetterbox().ToWindow({display.x, display.y});
}

bool GameDriver::ClickWorld(platform::Vector3 world) {
  const std::optional<platform::Vector2> window = WindowPixelOf(world);
  if (!window) return false;
  ClickAt(*window);
  return true;
}

// Advances the game by one frame too, so two shots in a row are a frame apart. The capture comes
// before Present, as a back buffer's content is not guaranteed after it.
platform::Screenshot GameDriver::Shot(const std::string& name) {
  game_->Step(kFrame);
  platform::Screenshot shot = game_->window()->renderer().Capture();
  const std::filesystem::path file = std::filesystem::path(CHESS_SCREENSHOT_DIR) / (name + ".png");
  std::filesystem::create_directories(file.parent_path());
  (void)shot.SavePng(file);
  game_->Present();
  return shot;
}

int CountNear(const platform::Screenshot& shot, const platform::Rect& rect, platform::Color colour, float tolerance) {
  int count = 0;
  // The edges are cut to whole pixels and the far one is left out: x 10.6 with width 5 covers
  // columns 10 to 14. Pixels outside the shot are skipped, so a rectangle partly off the window
  // counts less.
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
      if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height() && shot.Near(x, y, colour, tolerance)) ++count;
    }
  }
  return count;
}

int CountChanged(const platform::Screenshot& a, const platform::Screenshot& b, const platform::Rect& rect) {
  int count = 0;
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
      // Shots of different sizes are compared only where both have pixels.
      if (x < 0 || y < 0 || x >= a.width() || y >= a.height() || x >= b.width() || y >= b.height()) continue;
      const auto p = a.At(x, y);
      const auto q = b.At(x, y);
      // Any difference in red, green or blue counts, however small; alpha does not.
      if (p.r != q.r || p.g != q.g || p.b != q.b) ++count;
    }
  }
  return count;
}

std::string LabelText(platform::Runtime& runtime, const std::string& path) {
  const platform::GameObject* object = runtime.Find(path);
  const auto* label = object != nullptr ? object->GetComponent<platform::Label>() : nullptr;
  // The note differs from an empty text, so a missing label is not taken for a blank one and a
  // failed comparison prints its path.
  return label != nullptr ? label->text() : std::string("<no label at " + path + ">");
}

}  // namespace app
