#pragma once
// Makes the friends, invitation and daily-reward screens known to scene descriptions:
//   "FriendsListScreen"  searchFriendInput (the search field's path)
//   "FriendInviteNotification", "DailyLoginPopup", "InviteFriendsScreen"
namespace platform {
class ComponentRegistry;
}

namespace lobby {

class SocialComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace lobby
