#pragma once
// A match player's result and the coins the match gave.
#include <cstdint>

#include "model/codec/Model.h"

namespace model {

class MatchPlayerScore : public Model {
 public:
  Text matchPlayerResult;  // a Match::MatchResult name; null until the match ends
  std::int64_t matchPlayerCoinGain = 0;

  bool IsWinner() const { return matchPlayerResult == "WINNER" || matchPlayerResult == "TIMEOUTWINNER"; }
  bool IsLoser() const { return matchPlayerResult == "LOSER" || matchPlayerResult == "TIMEOUTLOSER"; }
  bool IsDraw() const { return matchPlayerResult == "DRAW"; }

  MODEL_RECORD(MatchPlayerScore, Model, "com.orvek.tabby.game.model.MatchPlayerScore", matchPlayerResult,
               matchPlayerCoinGain)
};

}  // namespace model
