/*
 * Describes which leaderboard is wanted and how much of it: its type, a length, a nearby length,
 * three flags about the player's score and rank, a friends switch and an optional season choice.
 * The three shorter constructors all hand over to the longest one, which alone fills the fields,
 * so a new field needs to be set there and given a value in each of the others.
 */
#pragma once
// Asks for a leaderboard (the client never sends it).
#include <cstdint>
#include <vector>

#include "model/TabbyLeaderboard.h"
#include "model/request/RequestMessage.h"

namespace model {

class RequestLeaderboard : public RequestMessage {
 public:
  using LeaderboardType = TabbyLeaderboard::LeaderboardType;

  RequestLeaderboard() : RequestMessage(kTypeName) {}
  // Leaves the three player flags off, the nearby length at 0 and the season null.
  RequestLeaderboard(LeaderboardType leaderboardType, std::int32_t leaderboardLength, bool friendsLeaderboard)
      : RequestLeaderboard(leaderboardType, leaderboardLength, false, false, false, 0, friendsLeaderboard,
                           std::nullopt) {}
  // The nearby length has to be followed by the friends switch. With only three arguments, as in
  // (type, 100, 10), the constructor above is chosen and the 10 converts to true for
  // friendsLeaderboard.
  RequestLeaderboard(LeaderboardType leaderboardType, std::int32_t leaderboardLength,
                     std::int32_t nearbyLeaderboardLength, bool friendsLeaderboard)
      : RequestLeaderboard(leaderboardType, leaderboardLength, false, false, false, nearbyLeaderboardLength,
                           friendsLeaderboard, std::nullopt) {}
  // Adds the season choice to the previous form; the three player flags still stay off.
  RequestLeaderboard(LeaderboardType leaderboardType, std::int32_t leaderboardLength,
                     std::int32_t nearbyLeaderboardLength, bool friendsLeaderboard,
                     List<std::int32_t> seasonAndSubseason)
      : RequestLeaderboard(leaderboardType, leaderboardLength, false, false, false, nearbyLeaderboardLength,
                           friendsLeaderboard, std::move(seasonAndSubseason)) {}
  // The only constructor that can turn the player flags on. Three bools stand side by side, so
  // swapped arguments still compile: the order is score, rank, next rank's score.
  RequestLeaderboard(LeaderboardType leaderboardType, std::int32_t leaderboardLength, bool playerScore,
                     bool playerRank, bool nextRankScore, std::int32_t nearbyLeaderboardLength,
                     bool friendsLeaderboard, List<std::int32_t> seasonAndSubseason)
      : RequestMessage(kTypeName),
        requestLeaderboardType(leaderboardType),
        requestLeaderboardLength(leaderboardLength),
        requestPlayerScore(playerScore),
        requestPlayerRank(playerRank),
        requestNextRankScore(nextRankScore),
        requestNearbyLeaderboardLength(nearbyLeaderboardLength),
        requestFriendsLeaderboard(friendsLeaderboard),
        requestSeasonAndSubseasons(std::move(seasonAndSubseason)) {}

  LeaderboardType requestLeaderboardType = LeaderboardType::NONE;
  std::int32_t requestLeaderboardLength = 0;
  bool requestPlayerScore = false;
  bool requestPlayerRank = false;
  bool requestNextRankScore = false;
  std::int32_t requestNearbyLeaderboardLength = 0;
  bool requestFriendsLeaderboard = false;
  // Null when no season is given, which is a different value from an empty list.
  List<std::int32_t> requestSeasonAndSubseasons;

  // Lists all eight fields in the order they are declared; a new one has to be added here too.
  MODEL_RECORD(RequestLeaderboard, RequestMessage, "com.orvek.tabby.game.model.request.RequestLeaderboard",
               requestLeaderboardType, requestLeaderboardLength, requestPlayerScore, requestPlayerRank,
               requestNextRankScore, requestNearbyLeaderboardLength, requestFriendsLeaderboard,
               requestSeasonAndSubseasons)
};

}  // namespace model
