#pragma once
// Game: one run of the game: the runtime with every component type the scenes
// name, the content system, the window (none when headless), the client model and
// the network controller when a server is named, and the start-up scene loaded.
// main() steps it from its frame loop; the app's window tests drive the same
// object frame by frame.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameWindow.h"
#include "app/HeadlessNetwork.h"
#include "app/PurchaseServices.h"
#include "net/NetworkController.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Runtime.h"
#include "platform/services/StandInSocialLogin.h"

namespace app {

class Game {
 public:
  struct Options {
    bool headless = false;
    bool vsync = true;
    std::filesystem::path scenes;  // the folder of scene descriptions
    // The folder of the art, the catalogue and the texts; empty: the scene folder's parent.
    std::filesystem::path content;
    std::string scene = "AllScreens";
    // The game server; none: the game runs offline.
    std::optional<net::NetworkController::Deployment> server;
    // A test user the stand-in social login accepts; none: it declines every login.
    std::string socialLoginUser;
    // How the sandbox store answers purchases (ask: its dialog in the window).
    platform::SandboxStore::Mode storeMode = platform::SandboxStore::Mode::Ask;
  };

  // Null when the game cannot start; the reason is logged.
  static std::unique_ptr<Game> Start(const Options& options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // One frame: the window's events, then the step over `dt` seconds (drawn in a
  // window). False, without a step, once the window was closed.
  bool Step(float dt);
  // Shows the frame the step drew.
  void Present();

  platform::Runtime& runtime() { return *runtime_; }
  // Null when headless.
  GameWindow* window() { return window_.get(); }

 private:
  Game() = default;
  // Made in this order; they go in reverse, the scene objects while the services
  // they call are still there.
  std::unique_ptr<platform::StandInSocialLogin> socialLogin_;
  std::unique_ptr<platform::Runtime> runtime_;
  std::unique_ptr<platform::ContentSystem> content_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<HeadlessNetwork> network_;
  std::unique_ptr<PurchaseServices> purchases_;
};

}  // namespace app
