/*
 * Keeps a player's identity, colour, look, clock and score together as one record;
 * MatchActionPrompt copies the ID, seat and bot flag from it.
 */
#pragma once
// One seat of a match.
#include <cstdint>

#include "model/MatchPlayerScore.h"
#include "model/codec/Model.h"

namespace model {

class MatchPlayer : public Model {
 public:
  // Each new player gets a score object of its own, so the score can be read before any result
  // exists.
  MatchPlayer() : matchPlayerScore(std::make_shared<MatchPlayerScore>()) {}

  Text matchPlayerID;
  // -1 means no seat yet, the same default as the prompt's promptPlayerSeat.
  std::int32_t matchPlayerSeat = -1;
  bool matchPlayerBot = false;
  bool matchPlayerWhite = true;
  Text matchPlayerName;
  Text matchPlayerAvatar;
  std::int64_t matchPlayerLevel = 0;
  Text matchPlayerSelectedPieceSkin;
  std::int64_t matchPlayerCountdownRemaining = 0;  // milliseconds
  Ref<MatchPlayerScore> matchPlayerScore;

  MODEL_RECORD(MatchPlayer, Model, "com.orvek.tabby.game.model.MatchPlayer", matchPlayerID, matchPlayerSeat,
               matchPlayerBot, matchPlayerWhite, matchPlayerName, matchPlayerAvatar, matchPlayerLevel,
               matchPlayerSelectedPieceSkin, matchPlayerCountdownRemaining, matchPlayerScore)
};

}  // namespace model
