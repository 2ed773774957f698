/*
 * Collects the lobby's choices into one value, so that later changes in the lobby leave a
 * session's copy untouched. Current prefers that copy and reads the lobby only when no session is
 * live.
 */
#include "match/MatchSetup.h"

#include "match/ChessMatch.h"
#include "match/MatchSession.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"

namespace match {

MatchSetup MatchSetup::FromLobby() {
  MatchSetup setup;
  setup.versusAI = net::OuterGameOptions::VersusAI;
  setup.difficulty = net::OuterGameOptions::DifficultyLevel;
  setup.skinName = net::OuterGameOptions::SelectedSkinName;
  setup.skinSprite = net::OuterGameOptions::SelectedSkinSprite;
  setup.boardName = net::OuterGameOptions::SelectedBoardName;
  setup.boardSprite = net::OuterGameOptions::SelectedBoardSprite;
  // Only the names have a fallback; an empty choice leaves the sprite as the lobby had it.
  if (setup.boardName.empty()) setup.boardName = ChessMatch::kDefaultBoard;
  if (setup.skinName.empty()) setup.skinName = ChessMatch::kDefaultPieceSet;
  if (const net::GameClientModel* model = net::GameClientModel::Instance()) {
    // Without a cached join request, colour keeps the value a new MatchSetup starts with.
    if (const auto& join = model->cachedRequestJoinTable()) setup.colour = join->requestColour;
  }
  return setup;
}

MatchSetup MatchSetup::Current() {
  const MatchSession* session = MatchSession::Live();
  return session != nullptr ? session->setup() : FromLobby();
}

}  // namespace match
