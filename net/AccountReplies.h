#pragma once
// The account's replies: the player's game data, a name set or refused, and a login
// check for account binding (the check itself is the controller's, as login replies are).
#include "model/response/ResponsePlayerGameData.h"
#include "model/response/ResponseSetName.h"

namespace net {

class NetworkController;
class ReplyRouter;

class AccountReplies {
 public:
  static void Register(ReplyRouter& router, NetworkController& controller);

  explicit AccountReplies(NetworkController& controller) : controller_(controller) {}
  void _ResponsePlayerGameData(const model::ResponsePlayerGameData& reply);
  void _ResponseSetName(const model::ResponseSetName& reply);

 private:
  NetworkController& controller_;
};

}  // namespace net
