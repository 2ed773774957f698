#pragma once
// The lobby's replies: a table joined (waiting for an opponent, or a match started
// at once) and a table left.
#include "model/response/ResponseJoinTable.h"
#include "model/response/ResponseLeaveTable.h"

namespace net {

class NetworkController;
class ReplyRouter;

class LobbyReplies {
 public:
  static void Register(ReplyRouter& router, NetworkController& controller);

  explicit LobbyReplies(NetworkController& controller) : controller_(controller) {}
  void _ResponseJoinTable(const model::ResponseJoinTable& reply);
  void _ResponseLeaveTable(const model::ResponseLeaveTable& reply);

 private:
  NetworkController& controller_;
};

}  // namespace net
