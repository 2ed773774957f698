/*
 * Sends both list requests through the network controller, friends first, and does not wait for
 * replies.
 */
#include "lobby/social/FriendsRequests.h"

#include "net/NetworkController.h"

namespace lobby {

void FriendsRequests::Send() {
  net::NetworkController* controller = net::NetworkController::Instance();
  if (controller == nullptr) return;
  controller->_RequestGetFriends();
  controller->_RequestGetRecentOpponents();
}

}  // namespace lobby
