#pragma once
// The login reply. Its four data fields are compressed texts of a Player, a GameConfig
// and, after a reconnect, the running Table and Match (null when the player sits at
// no table); decode them with Player::FromData, GameConfig::FromData and so on.
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseLogin : public ResponseMessage {
 public:
  ResponseLogin() = default;

  Text responsePlayerID;
  Text responsePlayerData;
  Text responseGameConfigData;
  Text responseReconnectTableData;
  Text responseReconnectMatchData;

  MODEL_RECORD(ResponseLogin, ResponseMessage, "com.orvek.game.model.response.ResponseLogin", responsePlayerID,
               responsePlayerData, responseGameConfigData, responseReconnectTableData, responseReconnectMatchData)
};

}  // namespace model
