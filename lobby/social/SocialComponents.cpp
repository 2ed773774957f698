/*
 * Registers the four screen components under the names by which scene descriptions refer to them.
 * A name must match its scene text exactly, and only the friends list exposes a field, its search
 * input.
 */
#include "lobby/social/SocialComponents.h"

#include "lobby/social/DailyLoginPopup.h"
#include "lobby/social/FriendInviteNotification.h"
#include "lobby/social/FriendsListScreen.h"
#include "lobby/social/InviteFriendsScreen.h"
#include "platform/core/ComponentRegistry.h"

namespace lobby {

void SocialComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<FriendsListScreen>("FriendsListScreen").Field("searchFriendInput", &FriendsListScreen::searchFriendInput);
  registry.Register<FriendInviteNotification>("FriendInviteNotification");
  registry.Register<DailyLoginPopup>("DailyLoginPopup");
  registry.Register<InviteFriendsScreen>("InviteFriendsScreen");
}

}  // namespace lobby
