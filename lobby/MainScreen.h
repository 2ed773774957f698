#pragma once
// MainScreen: the main menu. Its buttons open the settings, friends, daily bonus,
// lessons and rename screens; it shows the player's name and, once the server has
// answered the status request, starts the login.
#include <string>

#include "model/Player.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class MainScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kNotAllowedToRename = "You are not allowed to change your name";
  static constexpr const char* kNotEnoughCoinsToRename = "You do not have enough coins to change your name";
  static constexpr const char* kOffline = "Offline: no game server is configured.";
  static constexpr const char* kUnreachable = "Cannot reach the game server. Trying again...";
  static constexpr const char* kMaintenance = "The game server is under maintenance. Please come back later.";

  // How far past the canvas's edge the closed welcome banner flies.
  static constexpr float kWelcomeMargin = 20.0f;

  void Init() override;
  void Reset() override;

  // The "PlayerUpdated" receiver.
  void PlayerUpdated(const model::Ref<model::Player>& player);
  void SetUserName(const std::string& username);
  // With the saved login keys, or as a new guest keyed by the device.
  void Login();
  // A login the server refused: said on the status line until a player arrives.
  void ShowLoginFailure(const std::string& status);
  // Said on the status line until a player arrives.
  void ShowServerMaintenance() { maintenance_ = true; }

  void OnUpdate() override;

 private:
  bool HasSufficientCoinsToRename() const;
  void CheckRename();
  // The welcome banner flies out over 0.5 s, off the canvas.
  void CloseWelcome();
  // What the status line says about the connection; empty while logged in.
  std::string ConnectionLine();
  void BindPulsingButton(const std::string& button, const std::string& screen, Callback then = {});

  std::string loginFailure_;
  bool maintenance_ = false;
  bool unreachable_ = false;  // a connection failed since the last login
};

}  // namespace lobby
