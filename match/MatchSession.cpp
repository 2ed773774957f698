/*
 * Plays one match in strict order: replies are checked and queued as they arrive, and Update takes
 * at most one per frame, while nothing else plays. The shared counter behind Hold marks what is
 * playing, and the single slot waiting_ keeps an operation that goes ahead of the next reply. The
 * state of the turn is two prompt pointers compared with the record's current prompt, so a new
 * prompt object opens the turn without any reset.
 */
#include "match/MatchSession.h"

#include <utility>

#include "match/ChessMatch.h"
#include "match/InnerGame_Network.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseMatchEnd.h"
#include "net/GameClientModel.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"

namespace match {
namespace {

constexpr const char* kSuccess = "SUCCESS";

// Null when the reply is of another type; otherwise the result shares ownership with the reply.
template <class T>
std::shared_ptr<T> As(const model::Ref<model::ResponseMessage>& reply) {
  return std::dynamic_pointer_cast<T>(reply);
}

// The match a reply names, where it names one.
model::Ref<model::Match> MatchOf(const model::Ref<model::ResponseMessage>& reply) {
  if (auto end = As<model::ResponseMatchEnd>(reply)) return end->responseMatch;
  if (auto botEnd = As<model::ResponseBotMatchEnd>(reply)) return botEnd->responseMatch;
  return nullptr;
}

}  // namespace

// The pointer leads into the flow object, so it is valid only as long as that flow lives and
// should be fetched again for each use.
MatchSession* MatchSession::Live() {
  InnerGame_Network* flow = InnerGame_Network::Instance();
  return flow != nullptr ? &flow->session() : nullptr;
}

void MatchSession::Begin(std::unique_ptr<MatchTransport> transport, model::Ref<model::Match> match) {
  if (!queue_.empty() || waiting_) {
    platform::Log::Warning("MatchSession - a new match: " + std::to_string(queue_.size()) +
                           " replies of the match before are dropped");
  }
  transport_ = std::move(transport);
  match_ = std::move(match);
  // The playing count is not reset: a routine of the match before that still holds it keeps the
  // new match's replies in the queue until it ends.
  queue_.clear();
  waiting_ = nullptr;
  Reopen();
}

model::Ref<model::MatchActionPrompt> MatchSession::prompt() const {
  // Read from the record each time, so replacing match_ also changes the prompt that HandedOff and
  // Send compare with.
  return match_ ? match_->matchActionPrompt : nullptr;
}

std::int32_t MatchSession::MySeat() const {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Text me = model != nullptr ? model->GetMyPlayerID() : std::nullopt;
  if (!match_ || !me || !match_->matchPlayerSeats) return -1;
  const auto seat = match_->matchPlayerSeats->find(*me);
  return seat == match_->matchPlayerSeats->end() ? -1 : seat->second;
}

model::Ref<model::MatchPlayer> MatchSession::MyPlayer() const {
  if (!match_ || !match_->matchPlayers) return nullptr;
  const auto it = match_->matchPlayers->find(MySeat());
  return it == match_->matchPlayers->end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- replies

std::string MatchSession::Refusal(const model::Ref<model::ResponseMessage>& reply) const {
  if (!match_) return "no match is held";
  const model::Ref<model::Match> named = MatchOf(reply);
  // Identities are compared only when both are present. A plain action reply names no match, so it
  // passes whenever a match is held.
  if (named && named->_id && match_->_id && *named->_id != *match_->_id) {
    return "for match " + platform::OutsideText::Of(*named->_id) + ", not the match held";
  }
  return {};
}

void MatchSession::Receive(model::Ref<model::ResponseMessage> reply) {
  if (!reply) return;
  const std::string what = platform::OutsideText::Of(reply->_class.value_or(""));
  if (const std::string why = Refusal(reply); !why.empty()) {
    platform::Log::Warning("MatchSession - dropped " + what + ": " + why);
    return;
  }
  if (const auto action = As<model::ResponseMatchAction>(reply);
      action && action->responseStatus == kSuccess && action->responseMatchActionPrompt) {
    const std::int32_t seat = action->responseMatchActionPrompt->promptPlayerSeat;
    const auto& players = match_->matchPlayers;
    // A record without players proves nothing about the seat, so the test then counts as passed.
    const bool noSuchSeat = players && !players->empty() && players->find(seat) == players->end();
    // For example, when seat 0 has made a "MOVE" and the next prompt is for seat 0 again, the
    // reply is dropped. After an action of another kind the same seat may be prompted again.
    const bool sameSideAgain = action->responseActionAction == "MOVE" && seat == action->responseActionPlayerSeat;
    if (noSuchSeat || sameSideAgain) {
      // Played, the board and the turn would part ways; the server's record mends it.
      platform::Log::Error("MatchSession - dropped " + what + ": its prompt is for seat " + std::to_string(seat) +
                           (noSuchSeat ? ", which has no player in this match" : ", the side that has just moved") +
                           "; asking for the match again");
      queue_.clear();
      if (transport_) transport_->Resynchronise();
      return;
    }
  }
  // With 512 replies waiting, the next one empties the queue and is itself dropped.
  if (queue_.size() >= kMaxQueuedReplies) {
    // Moves are never dropped silently: the queue goes, and the match comes back whole.
    platform::Log::Error("MatchSession - more than " + std::to_string(kMaxQueuedReplies) +
                         " match replies waiting; resynchronising through a new login");
    queue_.clear();
    if (transport_) transport_->Resynchronise();
    return;
  }
  queue_.push_back(std::move(reply));
}

bool MatchSession::TakeLogin(const model::Ref<model::Match>& match) {
  if (!match_) return false;
  if (IsLocal()) {
    platform::Log::Info("MatchSession - the login reply leaves the local match as it is");
    return true;
  }
  if (!match) {
    platform::Log::Warning("MatchSession - the login reply holds no running match: the match on the board is over on the server");
    return true;
  }
  // A record without an ID cannot be shown to be this match, so it counts as another one.
  if (!match->_id || match->_id != match_->_id) {
    platform::Log::Warning("MatchSession - the login reply holds another match; the match scene starts again");
    return false;
  }
  platform::Log::Info("MatchSession - the login reply holds this match: the board and the turn are set up again");
  // Replies that came before the login are older than the record it carries.
  queue_.clear();
  // The record is replaced at once, though the board may have to wait. The set-up reads match_
  // only when it runs, so it uses the record held at that time.
  match_ = match;
  Reopen();
  WhenIdle("setting the match up again", [this] {
    // The session is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while a capture would vanish with this temporary lambda at the first suspension.
    flow_.StartRoutine([](MatchSession& session) -> platform::Routine {
      Hold hold(session);
      co_await session.flow_.SetUpFromRecord(session.match_);
    }(*this));
  });
  return true;
}

void MatchSession::Update() {
  if (Playing()) return;
  // A waiting operation goes before any queued reply, but not while a piece is still moving. It
  // uses up the frame, so the next reply is taken in a later one.
  if (waiting_) {
    const ChessMatch* board = ChessMatch::Live();
    if (board != nullptr && board->HasAnimatingPiece()) return;
    // Moved out and cleared before the call, so that an operation which parks another one does not
    // have it erased afterwards.
    std::function<void()> operation = std::move(waiting_);
    waiting_ = nullptr;
    operation();
    return;
  }
  if (!match_ || queue_.empty()) return;
  model::Ref<model::ResponseMessage> reply = std::move(queue_.front());
  queue_.pop_front();
  flow_.StartRoutine(Play(std::move(reply)));
}

// The hold lasts the whole routine, so the next reply waits until the move, its
// prompt and any end screen have played.
platform::Routine MatchSession::Play(model::Ref<model::ResponseMessage> reply) {
  Hold hold(*this);
  net::GameClientModel* model = net::GameClientModel::Instance();
  // A reply with no status at all is also unequal to "SUCCESS" and is treated as a refusal.
  if (reply->responseStatus != kSuccess) {
    // Applied, a refusal would wipe the board and the prompt, and the turn would be lost.
    co_await flow_.Response_Failed(reply);
  } else if (auto end = As<model::ResponseMatchEnd>(reply)) {
    if (model != nullptr) model->UpdateWithResponseMatchEnd(*end);
    if (end->responseMatch) match_ = end->responseMatch;
    // The closing move is played out before the end of the match is handled.
    if (end->responseMatchAction) co_await PlayAction(end->responseMatchAction);
    co_await flow_.Response_EndMatch(end, {});
  } else if (auto action = As<model::ResponseMatchAction>(reply)) {
    // The record takes the action in first, so what the flow reads from it while the move plays is
    // already the state after the move.
    match_->UpdateMatch(action);
    co_await PlayAction(action);
  } else if (auto botEnd = As<model::ResponseBotMatchEnd>(reply)) {
    if (model != nullptr) model->UpdateWithResponseBotMatchEnd(*botEnd);
    if (botEnd->responseMatch) match_ = botEnd->responseMatch;
    co_await flow_.Response_BotEndMatch(botEnd);
  } else {
    platform::Log::Warning("Response is : " + platform::OutsideText::Of(reply->_class.value_or("")));
  }
}

platform::Routine MatchSession::PlayAction(model::Ref<model::ResponseMatchAction> action) {
  if (action->responseActionPlayerSeat == MySeat()) {
    co_await flow_.Response_SelfMove(action);
  } else {
    co_await flow_.Response_OpponentMove(action);
  }
  // The prompt waits for the move to finish, so the next turn opens on the finished position.
  if (action->responseMatchActionPrompt) co_await flow_.PromptMove(action->responseMatchActionPrompt);
}

bool MatchSession::Busy() const {
  const ChessMatch* board = ChessMatch::Live();
  return Playing() || waiting_ || (board != nullptr && board->HasAnimatingPiece());
}

// There is only one slot: an operation parked while another waits replaces it. Restart therefore
// looks at waiting_ before it comes here.
void MatchSession::WhenIdle(const char* what, std::function<void()> operation) {
  if (!Busy()) {
    operation();
    return;
  }
  // Run under it, the action would go on to set up its own next turn.
  platform::Log::Info(std::string("MatchSession - ") + what + " waits for the action being played");
  waiting_ = std::move(operation);
}

// ---------------------------------------------------------------- the turn

bool MatchSession::HandedOff() const { return handedOff_ && handedOff_ == prompt(); }

void MatchSession::Send(std::int32_t moveIndex, const model::Text& promotion) {
  if (!match_ || !transport_) return;
  // Prompts are compared as objects, not by promptID. Without a prompt sent_ stays null and blocks
  // nothing.
  if (sent_ && sent_ == prompt()) {
    platform::Log::Warning("InnerGame_Network - a move was already sent for this turn");
    return;
  }
  // Both marks are set before the transport is called, because the local referee judges the move
  // within that call. Set afterwards, they could fall on the prompt of the next turn and block it.
  sent_ = prompt();
  handedOff_ = prompt();
  transport_->SendMove(*this, moveIndex, promotion);
}

void MatchSession::MoveNotSent(const model::Ref<model::MatchActionPrompt>& prompt, const std::string& status) {
  // A failure that arrives late is ignored: once the prompt has changed or the turn was reopened,
  // it no longer concerns the current move.
  if (!match_ || !prompt || this->prompt() != prompt || sent_ != prompt) return;
  platform::Log::Warning("InnerGame_Network - the move was not sent: " + platform::OutsideText::Of(status));
  // The marks are cleared before the flow is told, so that it finds the turn open when it sets it
  // up again.
  Reopen();
  flow_.MoveNotSent(prompt);
}

void MatchSession::Reopen() {
  handedOff_.reset();
  sent_.reset();
}

void MatchSession::BoardWentBack() {
  queue_.clear();
  Reopen();
  flow_.StartRoutine(flow_.SetUpFromRecord(match_));
}

bool MatchSession::Undo() {
  if (!match_ || !transport_) return true;
  // A move handed off blocks undo even when nothing is playing, since its answer would belong to a
  // position that had been taken back.
  if (Busy() || HandedOff()) {
    platform::Log::Info("InnerGame_Network - UndoMove - not while a move is on its way or being played");
    return false;
  }
  return transport_->Undo(*this);
}

bool MatchSession::Restart() {
  // Restart needs a local match that is still running and has at least one action; otherwise there
  // is nothing to start again.
  if (!match_ || !transport_ || !IsLocal() || !match_->matchActions || match_->matchActions->empty() ||
      match_->matchEndDate) {
    return false;
  }
  if (waiting_) {
    platform::Log::Warning("InnerGame_Network - RestartMatch - an operation is already waiting for the action being played");
    return true;
  }
  if (!Busy()) return transport_->Restart(*this);
  // The match may have ended by the time this runs, so the transport's answer is checked again.
  // True from here means that the request was accepted, not that the restart has happened.
  WhenIdle("RestartMatch", [this] {
    if (!transport_->Restart(*this)) platform::Log::Warning("InnerGame_Network - RestartMatch - the match can no longer be restarted");
  });
  return true;
}

void MatchSession::Resign() {
  if (!match_ || !transport_) return;
  transport_->Resign(*this);
  // Marks the prompt that stands after the transport has dealt with the resignation, so HandedOff
  // reports true for it and no undo follows.
  HandOff();
}

}  // namespace match
