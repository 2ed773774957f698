#pragma once
// FriendInviteNotification: a friend's invitation to a table, with accept (the match
// scene joins that table) and decline (the server tells the inviter). "Subtitle"
// holds, in the scene, the text with the placeholder "<player>" that each
// invitation fills with its inviter's name; "Duration" shows the lobby's turn clock.
#include <string>

#include "model/response/OtherPlayer.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class FriendInviteNotification : public toolkit::UIScreen {
 public:
  static constexpr const char* kMatchScene = "InnerGame";
  static constexpr const char* kPlaceholder = "<player>";

  model::Ref<model::OtherPlayer> friend_;
  model::Text tableID;
  model::Text lobbyID;

  void Init() override;
  void Setup(model::Ref<model::OtherPlayer> inviter, model::Text lobby, model::Text table);
  void JoinFriendTable(bool accept);

  // The name an invitation shows: up to the first "_".
  static std::string ShortName(const std::string& playerName);

 private:
  std::string subtitleTemplate_;
};

}  // namespace lobby
