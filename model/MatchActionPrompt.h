#pragma once
// The prompt of one turn: who moves and the numbered legal moves.
#include <cstdint>

#include "model/MatchMove.h"
#include "model/codec/Model.h"

namespace model {

class MatchPlayer;

class MatchActionPrompt : public Model {
 public:
  MatchActionPrompt() = default;
  MatchActionPrompt(const MatchPlayer& player, List<Ref<MatchMove>> moves, List<Ref<MatchMove>> threatenedMoves,
                    std::int32_t check);

  Text promptID;
  Text promptPlayerID;
  std::int32_t promptPlayerSeat = -1;
  bool promptPlayerBot = false;
  List<Ref<MatchMove>> promptAvailableMoves;
  List<Ref<MatchMove>> promptThreatenedMoves;
  std::int32_t promptCheck = 0;  // pieces giving check: 0, 1 or 2
  OptDate promptTimeoutDate;

  // The move a request names by index; null outside the list.
  Ref<MatchMove> GetMove(std::int32_t index) const;

  MODEL_RECORD(MatchActionPrompt, Model, "com.orvek.tabby.game.model.MatchActionPrompt", promptID, promptPlayerID,
               promptPlayerSeat, promptPlayerBot, promptAvailableMoves, promptThreatenedMoves, promptCheck,
               promptTimeoutDate)
};

}  // namespace model
