/*
 * Runs the main menu: Init binds the buttons and subscribes to the client model's player messages,
 * and Reset shows the player already known, if there is one. A player's arrival lands in
 * PlayerUpdated, which clears the login failure and maintenance flags and renews the name. Those
 * flags and unreachable_ are what ConnectionLine turns into the status text that OnUpdate keeps on
 * the label. Renaming is a path of its own: CheckRename tests permission first and coins second.
 */
#include "lobby/MainScreen.h"

#include <any>

#include "lobby/social/FriendsRequests.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/OuterGameOptions.h"
#include "net/SavedLogin.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/TweenPresets.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void MainScreen::BindPulsingButton(const std::string& button, const std::string& screen, Callback then) {
  // Button, screen and follow-up are captured by value, because the handler runs long after this
  // call's references have ended.
  BindButton(button, [this, button, screen, then = std::move(then)] {
    AnimateButtonDefault(button, 0.975f, 0.2f, 0.2f);
    toolkit::UIScreenManager::PushScreen(screen);
    if (then) then();
  });
}

void MainScreen::Init() {
  BindPulsingButton("SettingButton", "SettingScreen");
  BindPulsingButton("FriendsButton", "FriendsListScreen", &FriendsRequests::Send);
  BindPulsingButton("BonusButton", "DailyLoginPopup");
  BindPulsingButton("LearnButton", "TutorialMainPage");
  BindButton("Profile/Button", [this] { CheckRename(); });
  BindButton("Welcome/Btn Close", [this] { CloseWelcome(); });
  ReceiveMessage(net::GameClientModel::kPlayerUpdatedMessage, [this](const std::any& argument) {
    // The pointer form of any_cast gives null for a payload of another type, so such a message is
    // ignored instead of throwing.
    if (const auto* player = std::any_cast<model::Ref<model::Player>>(&argument)) PlayerUpdated(*player);
  });
  if (net::GameClientModel* model = net::GameClientModel::Instance()) model->AddPlayerListener(&gameObject());
}

void MainScreen::Reset() {
  // The scene's placeholder never shows: the name once a player is known, nothing before.
  model::Ref<model::Player> known = net::OuterGameOptions::Player;
  if (!known) {
    if (const net::GameClientModel* model = net::GameClientModel::Instance()) known = model->player();
  }
  if (known) {
    PlayerUpdated(known);
  } else {
    SetLabel("Username", "");
  }
}

void MainScreen::CloseWelcome() {
  platform::GameObject* welcome = Get("Welcome");
  if (welcome == nullptr) return;
  // To the right until its left edge has passed the canvas's right edge.
  const platform::Rect canvas = platform::EventSystem::Of(runtime()).canvas();
  const platform::Rect banner = platform::RectTransform::WorldRectOf(*welcome, canvas);
  // On a canvas from 0 to 1080 with the banner's left edge at 90, the distance is 1080 - 90 + 20 =
  // 1010, which puts that edge at 1100, 20 past the canvas.
  const float distance = canvas.x + canvas.width - banner.x + kWelcomeMargin;
  toolkit::TweenPresets::FlyOut(*welcome, {distance, 0, 0}, 0.5f);
}

void MainScreen::PlayerUpdated(const model::Ref<model::Player>& player) {
  if (!player) return;
  loginFailure_.clear();
  maintenance_ = false;
  const std::string name = player->playerBaseName.value_or("");
  platform::Label* label = Get<platform::Label>("Username");
  // An unchanged name is left alone. A scene without the label still goes through SetUserName,
  // which also stores the name in OuterGameOptions.
  if (label == nullptr || label->text() != name) SetUserName(name);
}

void MainScreen::SetUserName(const std::string& username) {
  net::OuterGameOptions::PlayerUserName = username;
  SetLabel("Username", username);
}

void MainScreen::Login() {
  if (net::NetworkController* controller = net::NetworkController::Instance()) net::SavedLogin::Login(*controller);
}

void MainScreen::ShowLoginFailure(const std::string& status) { loginFailure_ = status; }

std::string MainScreen::ConnectionLine() {
  const net::NetworkController* controller = net::NetworkController::Instance();
  if (controller == nullptr) return kOffline;
  if (controller->IsConnectedAndAuthorized()) {
    unreachable_ = false;
    return {};
  }
  // Order decides which message wins: maintenance hides a refused login, and a refused login hides
  // an unreachable server.
  if (maintenance_) return kMaintenance;
  if (!loginFailure_.empty()) return "Login failed (" + loginFailure_ + "). The menu still works offline.";
  // The watchdog forgets a failure while it rebuilds the client: the line stays until a login.
  if (controller->connectErrorObserved() || controller->disconnectionObserved()) unreachable_ = true;
  return unreachable_ ? kUnreachable : std::string();
}

void MainScreen::OnUpdate() {
  auto* line = Get<platform::Label>("Connection Status");
  if (line == nullptr) return;
  // Runs each update, so the label is written only when the text differs.
  if (std::string text = ConnectionLine(); line->text() != text) line->SetText(std::move(text));
}

// Needs a known player, which CheckRename has tested before calling. A missing configuration
// counts as too few coins, unless the rename is free.
bool MainScreen::HasSufficientCoinsToRename() const {
  const auto& player = net::OuterGameOptions::Player;
  if (player->playerFreeRename) return true;
  const net::GameClientModel* model = net::GameClientModel::Instance();
  if (model == nullptr || !model->gameConfig() || !model->gameConfig()->configCurrency) return false;
  // The exact price is enough: at a cost of 100, a player with 100 coins passes and one with 99
  // does not.
  return player->playerCoins >= model->gameConfig()->configCurrency->configRenameCoinCost;
}

void MainScreen::CheckRename() {
  const auto& player = net::OuterGameOptions::Player;
  if (!player) return;
  auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>();
  if (!player->playerCanRename) {
    if (box != nullptr) box->SetUp(kNotAllowedToRename);
  } else if (HasSufficientCoinsToRename()) {
    toolkit::UIScreenManager::PushScreen("ChangeUserNameScreen");
  } else if (box != nullptr) {
    box->SetUp(kNotEnoughCoinsToRename);
  }
}

}  // namespace lobby
