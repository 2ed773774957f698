/*
 * Four match counters that start at zero; each is stored separately, so matchesPlayed is not
 * computed from the other three.
 */
#pragma once
#include <cstdint>

#include "model/codec/Model.h"

namespace model {

class PlayerMatchStats : public Model {
 public:
  std::int32_t matchesPlayed = 0;
  std::int32_t matchesWon = 0;
  std::int32_t matchesLost = 0;
  std::int32_t matchesDrawn = 0;

  MODEL_RECORD(PlayerMatchStats, Model, "com.orvek.tabby.game.model.PlayerMatchStats", matchesPlayed, matchesWon,
               matchesLost, matchesDrawn)
};

}  // namespace model
