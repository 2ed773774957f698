#pragma once
// Another player as listed to the client: friends, opponents, search results, inviters.
#include "model/codec/Model.h"

namespace model {

class OtherPlayer : public Model {
 public:
  Text _id;
  Text playerName;
  OptDate playerUpdatedDate;
  bool online = false;

  MODEL_RECORD(OtherPlayer, Model, "com.orvek.tabby.game.model.response.OtherPlayer", _id, playerName,
               playerUpdatedDate, online)
};

}  // namespace model
