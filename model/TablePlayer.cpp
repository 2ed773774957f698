/*
 * Builds a seat from a player and a seat number; the table argument goes unused.
 */
#include "model/TablePlayer.h"

namespace model {

TablePlayer::TablePlayer(const Table&, Ref<Player> seated, std::int32_t seat)
    : player(std::move(seated)), playerSeat(seat) {}

}  // namespace model
