#pragma once
// LocalReferee: the local referee's operations as the match scene calls them. The
// referee's own headers name their squares apart from the scene's, so the scene
// reaches it through this one file.
#include <cstdint>
#include <string>

#include "match/rules/LocalMatchHost.h"
#include "model/Match.h"
#include "model/MatchPlayer.h"
#include "model/request/RequestMatchAction.h"
#include "model/response/ResponseMatchAction.h"

namespace match {

class LocalReferee {
 public:
  // The answer to a move request for the seat of the current prompt.
  static model::Ref<model::ResponseMatchAction> Answer(model::Match& match, const model::RequestMatchAction& request);
  // The first prompt of a new match: white's legal moves.
  static void PromptWhite(model::Match& match);
  // Ends the match with `result` for `player`, the opposite for the other seat.
  static void End(model::Match& match, const model::MatchPlayer& player, const std::string& result);
  static void UndoMove(model::Match& match, const LocalMatchHost& host);
  static bool RestartMatch(model::Match& match, const LocalMatchHost& host);
};

}  // namespace match
