/*
 * Shows a friend's invitation and turns the player's answer into a request. Init must run before
 * the first Setup, since it saves the subtitle pattern that each invitation is filled into. Setup
 * stores the inviter, lobby and table, and JoinFriendTable later reads the stored table. Declining
 * sends the answer from here, while accepting only caches the request in the client model and
 * loads the match scene.
 */
#include "lobby/social/FriendInviteNotification.h"

#include <memory>

#include "model/config/ConfigLobby.h"
#include "model/config/GameConfig.h"
#include "model/request/RequestJoinFriendTable.h"
#include "net/DateTimeUtil.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void FriendInviteNotification::Init() {
  if (const auto* subtitle = Get<platform::Label>("Subtitle")) subtitleTemplate_ = subtitle->text();
  BindButton("Accept Btn", [this] { JoinFriendTable(true); });
  BindButton("Decline Btn", [this] {
    // Without a table the answer has closed the notice already.
    const bool closes = tableID.has_value();
    JoinFriendTable(false);
    if (closes) toolkit::UIScreenManager::PopScreen();
  });
}

// Without an underscore, find gives npos and substr keeps the whole name; "Ann_42" becomes "Ann",
// and "_42" becomes an empty string.
std::string FriendInviteNotification::ShortName(const std::string& playerName) {
  return playerName.substr(0, playerName.find('_'));
}

void FriendInviteNotification::Setup(model::Ref<model::OtherPlayer> inviter, model::Text lobby, model::Text table) {
  friend_ = std::move(inviter);
  lobbyID = std::move(lobby);
  tableID = std::move(table);
  // Works on a copy, so the saved pattern keeps its placeholder for the next invitation.
  std::string subtitle = subtitleTemplate_;
  const std::string name = ShortName(friend_ ? friend_->playerName.value_or("") : std::string());
  if (const auto at = subtitle.find(kPlaceholder); at != std::string::npos) {
    subtitle.replace(at, std::string(kPlaceholder).size(), name);
  }
  SetLabel("Subtitle", subtitle);

  const net::GameClientModel* model = net::GameClientModel::Instance();
  const auto& config = model != nullptr ? model->gameConfig() : nullptr;
  const auto& lobbies = config ? config->configLobby : nullptr;
  // The turn clock is optional: without a configuration, a lobby id or a matching entry, the
  // notice still has its subtitle and "Duration" is not written.
  if (!lobbies || !lobbies->configLobbyByID || !lobbyID) return;
  const auto entry = lobbies->configLobbyByID->find(*lobbyID);
  if (entry == lobbies->configLobbyByID->end() || !entry->second) return;
  const auto& pair = *entry->second;
  if (const auto found = lobbies->GetLobby(pair.item1.value_or(""), pair.item2)) {
    SetLabel("Duration", net::DateTimeUtil::ConvertMillisToHMS(found->lobbyPlayerCountdownTime, "Hour", "Min", "Sec", "--"));
  }
}

void FriendInviteNotification::JoinFriendTable(bool accept) {
  if (!tableID) {
    toolkit::UIScreenManager::PopScreen();
    platform::Log::Error("Failed to join friend table due to tableID is null!");
    return;
  }
  // A decline sends its answer but leaves the closing to the button's handler.
  if (!accept) {
    if (net::NetworkController* network = net::NetworkController::Instance()) {
      network->_RequestJoinFriendTable(std::make_shared<model::RequestJoinFriendTable>(tableID, false));
    }
    return;
  }
  net::OuterGameOptions::VersusAI = false;
  // The request must be cached before the scene is loaded, because the match scene is what joins
  // the table.
  if (net::GameClientModel* model = net::GameClientModel::Instance()) {
    model->SetCachedRequestJoinFriendTable(std::make_shared<model::RequestJoinFriendTable>(tableID, true));
  }
  if (platform::Status status = runtime().LoadScene(kMatchScene); !status) {
    platform::Log::Error("FriendInviteNotification - cannot load the match: " + status.message());
  }
}

}  // namespace lobby
