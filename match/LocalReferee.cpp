/*
 * Passes the scene's calls on to GameLogic with the caller's match by reference, and holds no
 * state between calls. PromptWhite is the one that works first, looking up the seat it needs.
 */
#include "match/LocalReferee.h"

#include "match/rules/GameLogic.h"

namespace match {

model::Ref<model::ResponseMatchAction> LocalReferee::Answer(model::Match& match, const model::RequestMatchAction& request) {
  return GameLogic::processRequestMatchAction(match, request);
}

// A match without a player map, without an entry for matchWhiteSeat, or with a null player there
// gets no prompt and no error.
void LocalReferee::PromptWhite(model::Match& match) {
  if (!match.matchPlayers) return;
  const auto white = match.matchPlayers->find(match.matchWhiteSeat);
  if (white != match.matchPlayers->end() && white->second) GameLogic::UpdateAndGetMoves(match, *white->second, nullptr);
}

void LocalReferee::End(model::Match& match, const model::MatchPlayer& player, const std::string& result) {
  GameLogic::MatchEnd(match, player, result);
}

void LocalReferee::UndoMove(model::Match& match, const LocalMatchHost& host) { GameLogic::UndoMove(match, host); }

bool LocalReferee::RestartMatch(model::Match& match, const LocalMatchHost& host) {
  return GameLogic::RestartMatch(match, host);
}

}  // namespace match
