#pragma once
// One seat of a table.
#include <cstdint>

#include "model/Player.h"
#include "model/codec/Model.h"

namespace model {

class Table;

class TablePlayer : public Model {
 public:
  TablePlayer() = default;
  // `table` is not kept: the seat belongs to whichever table holds it.
  TablePlayer(const Table& table, Ref<Player> seated, std::int32_t seat);

  Ref<Player> player;
  std::int32_t playerSeat = -1;
  bool playerReady = true;
  bool playerDisconnected = false;

  MODEL_RECORD(TablePlayer, Model, "com.orvek.tabby.game.model.TablePlayer", player, playerSeat, playerReady,
               playerDisconnected)
};

}  // namespace model
