/*
 * Captures one player's turn as plain values: the identity fields are copied out of the player, so
 * the prompt keeps no link to it.
 */
#include "model/MatchActionPrompt.h"

#include "model/MatchPlayer.h"

namespace model {

MatchActionPrompt::MatchActionPrompt(const MatchPlayer& player, List<Ref<MatchMove>> moves,
                                     List<Ref<MatchMove>> threatenedMoves, std::int32_t check)
    : promptPlayerID(player.matchPlayerID),
      promptPlayerSeat(player.matchPlayerSeat),
      promptPlayerBot(player.matchPlayerBot),
      promptAvailableMoves(std::move(moves)),
      promptThreatenedMoves(std::move(threatenedMoves)),
      promptCheck(check) {}

Ref<MatchMove> MatchActionPrompt::GetMove(std::int32_t index) const {
  // The list check comes first because size() needs a list. With three moves, indexes 0 to 2 pass
  // and -1 or 3 gives null.
  if (!promptAvailableMoves || index < 0 || static_cast<std::size_t>(index) >= promptAvailableMoves->size()) {
    return nullptr;
  }
  return (*promptAvailableMoves)[static_cast<std::size_t>(index)];
}

}  // namespace model
