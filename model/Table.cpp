/*
 * Seats players and finds them again in two steps: from player id to seat number, then from seat
 * number to the seat's record. addPlayer maintains both maps, the id list and the count together,
 * and GetTablePlayer depends on the two maps agreeing.
 */
#include "model/Table.h"

#include "model/codec/JsonUtil.h"

namespace model {

Table::Table(Ref<Lobby> lobby)
    : tableLobby(std::move(lobby)),
      tablePlayerIDs(std::vector<Text>{}),
      tablePlayerSeats(std::map<std::string, std::int32_t>{}),
      tablePlayers(std::map<std::int32_t, Ref<TablePlayer>>{}),
      tableFriendInvites(std::vector<Text>{}),
      tableCreatedDate(kZeroDate),
      tableUpdatedDate(kZeroDate) {}

bool Table::IsBotLobby() const { return tableLobby && tableLobby->lobbyType == "BOT"; }

bool Table::IsFriendLobby() const { return tableLobby && tableLobby->lobbyType == "FRIEND"; }

Ref<TablePlayer> Table::GetTablePlayer(std::string_view playerID) const {
  // The maps can hold no value at all, as on a default-constructed table; that counts as not
  // seated.
  if (!tablePlayerSeats || !tablePlayers) return nullptr;
  const auto seat = tablePlayerSeats->find(std::string(playerID));
  if (seat == tablePlayerSeats->end()) return nullptr;
  const auto entry = tablePlayers->find(seat->second);
  return entry == tablePlayers->end() ? nullptr : entry->second;
}

void Table::addPlayer(const Ref<Player>& player) {
  if (!player) return;
  if (!tablePlayerSeats) tablePlayerSeats.emplace();
  if (!tablePlayers) tablePlayers.emplace();
  if (!tablePlayerIDs) tablePlayerIDs.emplace();
  const std::string id = player->_id.value_or("");
  auto seatEntry = tablePlayerSeats->find(id);
  if (seatEntry == tablePlayerSeats->end()) {
    tablePlayerIDs->push_back(player->_id);
    // With seats 0 and 2 taken the count is 2 and the search stops at 1; with 0 and 1 taken it
    // stops at 2, a new seat at the end.
    std::int32_t seat = 0;
    while (seat < tablePlayerCount && tablePlayers->count(seat) != 0) ++seat;
    seatEntry = tablePlayerSeats->emplace(id, seat).first;
  }
  // A player who was already seated keeps the seat number, but the TablePlayer there is replaced
  // by a new one with default flags.
  const std::int32_t seat = seatEntry->second;
  (*tablePlayers)[seat] = std::make_shared<TablePlayer>(*this, player, seat);
  tablePlayerCount = static_cast<std::int32_t>(tablePlayerSeats->size());
}

Ref<Table> Table::FromData(const Text& tableData) {
  if (!tableData) return nullptr;
  return JsonUtil::DecompressJson<Table>(tableData);
}

}  // namespace model
