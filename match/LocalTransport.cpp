/*
 * Judges the moves of a local match at once through GameLogic and hands each answer to the
 * session's Receive, the same entry that server replies use. A move is therefore played later from
 * the session's queue, not inside SendMove. An end reached by a move or by resigning goes through
 * ReportEnd, which tells the network controller at most once for each transport object.
 */
#include "match/LocalTransport.h"

#include "match/MatchSession.h"
#include "match/rules/GameLogic.h"
#include "model/MatchPlayer.h"
#include "model/MatchPlayerScore.h"
#include "model/request/RequestMatchAction.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "platform/core/Log.h"

namespace match {

void LocalTransport::SendMove(MatchSession& session, std::int32_t moveIndex, const model::Text& promotion) {
  const model::Ref<model::Match> match = session.match();
  if (!match) return;
  const model::Ref<model::MatchActionPrompt> prompt = session.prompt();
  const model::RequestMatchAction request(match->_id, prompt ? prompt->promptID : std::nullopt, "MOVE", moveIndex,
                                          promotion);
  const model::Ref<model::ResponseMatchAction> answer = GameLogic::processRequestMatchAction(*match, request);
  if (!answer) return;
  if (!answer->IsResponseSuccess()) {
    // Nothing changed: the refusal is played like the server's, and the turn opens again.
    platform::Log::Warning("InnerGame_Network - the local referee refused the move: " +
                           answer->responseStatus.value_or(""));
    // Returning here keeps a refusal, which may carry no next prompt, from being read as the end
    // of the match by the check below.
    session.Receive(answer);
    return;
  }
  session.Receive(answer);
  const auto& next = answer->responseMatchActionPrompt;
  // A successful answer that leaves nobody a move means the match is over. The report goes out
  // now, while the answer itself still waits in the queue to be played on the board.
  if (!next || !next->promptAvailableMoves || next->promptAvailableMoves->empty()) ReportEnd(session);
}

void LocalTransport::Resynchronise() {
  platform::Log::Warning("InnerGame_Network - the local referee holds the match; there is nothing to ask for again");
}

LocalMatchHost LocalTransport::Host(MatchSession& session) {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  // The callback holds the session by reference, so the host must not be kept longer than the
  // session lives.
  return LocalMatchHost{model != nullptr ? model->GetMyPlayerID() : std::nullopt, session.MySeat(),
                        [&session](model::Match& /*match*/) { session.BoardWentBack(); }};
}

bool LocalTransport::Undo(MatchSession& session) {
  if (const model::Ref<model::Match> match = session.match()) GameLogic::UndoMove(*match, Host(session));
  return true;
}

bool LocalTransport::Restart(MatchSession& session) {
  const model::Ref<model::Match> match = session.match();
  return match && GameLogic::RestartMatch(*match, Host(session));
}

void LocalTransport::Resign(MatchSession& session) {
  const model::Ref<model::Match> match = session.match();
  // A match that has an end date already has its result; resigning then must not turn a win or a
  // draw into a loss.
  if (!match || match->matchEndDate) return;
  const model::Ref<model::MatchPlayer> me = session.MyPlayer();
  if (!me) return;
  // This comes before the report because ReportEnd reads the own seat's result back from the
  // record.
  GameLogic::MatchEnd(*match, *me, "LOSER");
  ReportEnd(session);
}

void LocalTransport::ReportEnd(MatchSession& session) {
  if (endReported_) return;
  // Set before the controller is looked up, so a report that finds none is logged once and not
  // tried again.
  endReported_ = true;
  const model::Ref<model::Match> match = session.match();
  const model::Ref<model::MatchPlayer> me = session.MyPlayer();
  // Without a seat or a score entry there is no result, and the report carries an empty text.
  const model::Text result = me && me->matchPlayerScore ? me->matchPlayerScore->matchPlayerResult : std::nullopt;
  if (net::NetworkController* network = net::NetworkController::Instance()) {
    network->_RequestBotMatchEnd(match, result.value_or(""));
  } else {
    platform::Log::Error("InnerGame_Network - the end of the match cannot be reported: no network controller");
  }
}

}  // namespace match
