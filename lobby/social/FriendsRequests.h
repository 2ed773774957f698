#pragma once
namespace lobby {

// The friends screen's lists: asks the server for the friends, then the recent
// opponents; the replies fill the screen. Nothing without a network controller.
class FriendsRequests {
 public:
  static void Send();
};

}  // namespace lobby
