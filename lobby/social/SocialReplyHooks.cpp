/*
 * Passes network replies on to whichever social screen exists at that moment. Each hook looks its
 * screen up anew and keeps no pointer, since the screens come and go with their scene. Without the
 * screen a reply is dropped, except an invitation, which is answered with a decline.
 */
#include "lobby/social/SocialReplyHooks.h"

#include <memory>
#include <optional>
#include <string>

#include "lobby/social/DailyLoginPopup.h"
#include "lobby/social/FriendInviteNotification.h"
#include "lobby/social/FriendsListScreen.h"
#include "model/request/RequestJoinFriendTable.h"
#include "net/NetworkController.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

bool SocialReplyHooks::HasFriendsListScreen() const {
  return toolkit::UIScreenManager::TryFind<FriendsListScreen>() != nullptr;
}

platform::Routine SocialReplyHooks::RefreshFriendList() {
  if (FriendsListScreen* screen = toolkit::UIScreenManager::TryFind<FriendsListScreen>()) {
    // Awaits the screen's routine, so the caller resumes only after any rebuild under way has
    // ended; without a screen it finishes at once.
    co_await screen->RefreshFriendList();
  }
}

void SocialReplyHooks::FriendsPopulateSearchPlayers(const std::vector<model::Ref<model::OtherPlayer>>& players) {
  if (FriendsListScreen* screen = toolkit::UIScreenManager::TryFind<FriendsListScreen>()) screen->PopulateSearchPlayers(players);
}

void SocialReplyHooks::FriendInviteReceived(const model::Ref<model::OtherPlayer>& from, const model::Text& lobbyID,
                                            const model::Text& tableID) {
  // A missing inviter or id gives an empty text here, so both log lines below can use it.
  const std::string inviter = platform::OutsideText::Of(from ? from->_id.value_or("") : std::string());
  FriendInviteNotification* notice = toolkit::UIScreenManager::TryFind<FriendInviteNotification>();
  if (notice != nullptr) {
    // Friendship is made on both sides at once, but this player's record learns of it
    // only with its next update: the invitation is shown all the same.
    if (!FriendsListScreen::IsFriend(from ? from->_id : std::nullopt)) {
      platform::Log::Info("FriendInviteNotification - an invitation from " + inviter + ", not yet among this player's friends");
    }
    // Setup comes before the push, so the notice already carries this invitation's name and table
    // when it appears.
    notice->Setup(from, lobbyID, tableID);
    toolkit::UIScreenManager::PushScreen(notice);
    return;
  }
  platform::Log::Warning("FriendInviteNotification - an invitation from " + inviter + " came during a match: declined");
  net::NetworkController* network = net::NetworkController::Instance();
  // A decline has to name its table, so without an id nothing is sent.
  if (network != nullptr && tableID) {
    network->_RequestJoinFriendTable(std::make_shared<model::RequestJoinFriendTable>(tableID, false));
  }
}

void SocialReplyHooks::DailyLoginClaimed(const std::string& status) {
  // The status goes on unchanged, as the pop-up itself chooses the message for it.
  if (DailyLoginPopup* popup = toolkit::UIScreenManager::TryFind<DailyLoginPopup>()) popup->OnClaimNewPlayerRewards(status);
}

}  // namespace lobby
