/*
 * Holds the settings of one lobby as plain fields with no logic of its own. ConfigLobby finds it
 * by kind name and number, and a newly built one starts with two players, board size 8 and five
 * minutes per player.
 */
#pragma once
// One lobby definition of the configuration; a table carries a copy.
#include <cstdint>

#include "model/codec/Model.h"

namespace model {

class Lobby : public Model {
 public:
  // These names are data as well as code: ConfigLobby::GetLobby turns them into map keys, and
  // RequestJoinTable sends them by name, so renaming one changes both.
  MODEL_NESTED_ENUM(LobbyType, NORMAL, FRIEND, BOT)

  std::int32_t lobbyPlayerCount = 2;
  std::int32_t lobbyBoardSize = 8;
  Text lobbyID;
  Text lobbyType;  // a LobbyType name
  std::int32_t lobbyNum = 1;
  Text lobbyDisplayID;
  std::int64_t lobbyRewardMinDuration = 0;
  std::int64_t lobbyRewardMinMoves = 0;
  std::int64_t lobbyWinnerCoinGain = 0;
  std::int64_t lobbyLoserCoinGain = 0;
  std::int64_t lobbyExpGain = 0;
  // 300000 is 5 minutes: 5 x 60 x 1000.
  std::int64_t lobbyPlayerCountdownTime = 300000;  // milliseconds per player
  Text lobbyEventType;
  bool lobbyMasked = false;
  bool lobbyAllowUndo = false;

  MODEL_RECORD(Lobby, Model, "com.orvek.tabby.game.model.config.Lobby", lobbyPlayerCount, lobbyBoardSize, lobbyID,
               lobbyType, lobbyNum, lobbyDisplayID, lobbyRewardMinDuration, lobbyRewardMinMoves, lobbyWinnerCoinGain,
               lobbyLoserCoinGain, lobbyExpGain, lobbyPlayerCountdownTime, lobbyEventType, lobbyMasked,
               lobbyAllowUndo)
};

}  // namespace model
