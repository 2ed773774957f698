#pragma once
// The game as a player runs it, in a window on the test's virtual display: the
// app's own Game, stepped by frames of 1/60 s of game time (a manual clock: a
// loaded machine draws fewer frames a second, not longer ones), with mouse clicks pushed into the
// window's event queue where a named object is drawn, and screenshots saved under
// the build folder. Its user folders are temporary ones.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Game.h"
#include "platform/core/Vector3.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Rect.h"

namespace app {

class GameDriver {
 public:
  GameDriver();
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Starts the game on the menu scene; `serverUrl` empty: offline. `scenes`: a scene
  // folder of its own (as --scenes gives), on the source tree's content.
  bool Start(const std::string& serverUrl, const std::filesystem::path& scenes = {});
  platform::Runtime& runtime() { return game_->runtime(); }
  // The temporary folder of the run's user folders, removed at the end.
  const std::filesystem::path& home() const { return home_; }

  static constexpr float kFrame = 1.0f / 60.0f;
  // One frame of kFrame.
  void Frame();
  // Frames until `done` holds (true) or `seconds` of real time pass (false): what
  // the server and the engine's thread do takes real time.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  // Frames that make `seconds` of game time (a fade, a tween).
  void RunFor(double seconds);

  // Where the canvas object at `path` is drawn, in window pixels (origin top left);
  // none when it is not drawn.
  std::optional<platform::Rect> DrawnRect(const std::string& path);
  // A mouse press and release at the centre of where `path` is drawn, through the
  // window's input, and one frame; false when it is not drawn.
  bool Click(const std::string& path);
  // A key pressed and released through the window's input (by SDL's key name,
  // "F12"), and one frame; false for a name SDL does not know.
  bool PressKey(const std::string& name);
  // Where the main camera ("Main Camera") draws a world point, in window pixels.
  std::optional<platform::Vector2> WindowPixelOf(platform::Vector3 world);
  // A press and release there (what no canvas graphic takes goes into the 3D
  // scene), and one frame; false when there is no main camera.
  bool ClickWorld(platform::Vector3 world);

  // A press at `from` (window pixels), then the mouse moved to `to` over `frames`
  // frames, through the window's input; the button stays down.
  void DragHeld(platform::Vector2 from, platform::Vector2 to, int frames);
  // The button let go at `at`, and one frame.
  void Release(platform::Vector2 at);

  // Closes what opens over the menus for a player who can claim a new-player reward
  // once the menu's content is in (the promotion, then the calendar) by their close
  // buttons; true when the screen `below` is on top within `seconds` of real time.
  bool CloseNewPlayerWelcome(double seconds, const std::string& below = "MainScreen");
  // Runs until the player is logged in, the offers are listed and the gallery's pictures
  // are loaded; false when that takes more than `seconds` of real time.
  bool RunUntilStoreIsIn(double seconds);

  // Steps a frame, captures it and saves <name>.png.
  platform::Screenshot Shot(const std::string& name);

 private:
  void ClickAt(platform::Vector2 window);

  std::filesystem::path home_;
  std::unique_ptr<Game> game_;
};

// Pixels of `shot` inside `rect` within `tolerance` of `colour`.
int CountNear(const platform::Screenshot& shot, const platform::Rect& rect, platform::Color colour,
              float tolerance = 0.2f);
// Pixels inside `rect` that differ between two shots.
int CountChanged(const platform::Screenshot& a, const platform::Screenshot& b, const platform::Rect& rect);
// The text of the label at `path`, or a note naming the path when there is none.
std::string LabelText(platform::Runtime& runtime, const std::string& path);

}  // namespace app
