#pragma once
// A table of a lobby: its seats, invitations and current match.
#include <cstdint>
#include <map>
#include <string>

#include "model/Player.h"
#include "model/TablePlayer.h"
#include "model/codec/Model.h"
#include "model/config/Lobby.h"

namespace model {

class Table : public Model {
 public:
  Table() = default;
  explicit Table(Ref<Lobby> lobby);

  Text _id;
  Ref<Lobby> tableLobby;
  Text tableMatchID;
  List<Text> tablePlayerIDs;
  Map<std::string, std::int32_t> tablePlayerSeats;
  Map<std::int32_t, Ref<TablePlayer>> tablePlayers;
  std::int32_t tablePlayerCount = 0;
  List<Text> tableFriendInvites;
  bool tableOpen = true;
  bool tableEnded = false;
  std::int32_t tableCompletedMatches = 0;
  std::int32_t tablePreviousMatchWinnerSeat = -1;
  OptDate tableCreatedDate;
  OptDate tableLastMatchEndDate;
  OptDate tableUpdatedDate;

  bool IsBotLobby() const;
  bool IsFriendLobby() const;
  // The seat of the id, or null when it has none.
  Ref<TablePlayer> GetTablePlayer(std::string_view playerID) const;
  // Seats the player at the lowest free seat (once per player).
  void addPlayer(const Ref<Player>& player);

  static Ref<Table> FromData(const Text& tableData);

  MODEL_RECORD(Table, Model, "com.orvek.tabby.game.model.Table", _id, tableLobby, tableMatchID, tablePlayerIDs,
               tablePlayerSeats, tablePlayers, tablePlayerCount, tableFriendInvites, tableOpen, tableEnded,
               tableCompletedMatches, tablePreviousMatchWinnerSeat, tableCreatedDate, tableLastMatchEndDate,
               tableUpdatedDate)
};

}  // namespace model
