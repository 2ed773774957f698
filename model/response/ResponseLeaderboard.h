/*
 * Carries two separate lists and one single entry, all built from LeaderboardPlayer, so the same
 * record type serves the main board, the nearby board and the lone player.
 */
#pragma once
// A leaderboard (not handled by the client).
#include "model/LeaderboardPlayer.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseLeaderboard : public ResponseMessage {
 public:
  ResponseLeaderboard() = default;

  List<Ref<LeaderboardPlayer>> responseLeaderboard;
  List<Ref<LeaderboardPlayer>> responseNearbyLeaderboard;
  Ref<LeaderboardPlayer> responseLeaderboardPlayer;

  MODEL_RECORD(ResponseLeaderboard, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseLeaderboard",
               responseLeaderboard, responseNearbyLeaderboard, responseLeaderboardPlayer)
};

}  // namespace model
