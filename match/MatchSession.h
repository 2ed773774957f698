#pragma once
// MatchSession: one match as the match scene plays it.
//
// Who owns what: the session owns the lobby's choices for the match (MatchSetup,
// copied once when the match scene loads), the held match record (the client model holds the
// same record for the lobby's screens, but only the session writes it while a match
// plays), the current prompt and whether the local player's move for it has left,
// and the queue of replies to play. Its transport owns the road of the actions: the
// server through net/ (OnlineTransport) or the local referee (LocalTransport), whose
// answers never pass through net/. The match flow (InnerGame_Network) owns the
// board, the pieces and the screens, and plays what the session hands it. One
// session per match flow; Begin starts it on a new match.
//
// The road of a reply: server -> NetworkController -> ReplyRouter -> MatchReplies ->
// MatchHooks::MatchReply -> Receive (dropped with one line when it is for another
// match or names a wrong side) -> the queue -> Update, once per frame, none while
// one plays -> the flow's Response_SelfMove / Response_OpponentMove, then PromptMove
// with the reply's next prompt. A local match's referee answers into Receive
// directly.
//
// The road of a tap: BoardTile -> ChessBoard -> MoveInterface -> the flow's
// RequestMove (turn, ownership and the calculator's trial) -> HandOff (one move per
// prompt) -> Send -> the transport. Undo and restart come here too: they wait for
// the action being played and never run under it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "match/MatchSetup.h"
#include "match/MatchTransport.h"
#include "model/Match.h"
#include "model/MatchActionPrompt.h"
#include "model/MatchPlayer.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMessage.h"
#include "platform/core/Routine.h"

namespace match {

class InnerGame_Network;

class MatchSession {
 public:
  // A match has far fewer moves; more waiting means a server flooding the client.
  static constexpr std::size_t kMaxQueuedReplies = 512;

  explicit MatchSession(InnerGame_Network& flow) : flow_(flow) {}

  // The session of the scene's match flow; null without a flow.
  static MatchSession* Live();

  // The lobby's choices for the matches of this scene, copied when it loads.
  const MatchSetup& setup() const { return setup_; }
  void SetSetup(MatchSetup setup) { setup_ = std::move(setup); }

  // A new match on this road. What was queued or waiting for the match before is
  // dropped.
  void Begin(std::unique_ptr<MatchTransport> transport, model::Ref<model::Match> match);
  const model::Ref<model::Match>& match() const { return match_; }
  model::Ref<model::MatchActionPrompt> prompt() const;
  bool IsLocal() const { return transport_ && transport_->IsLocal(); }
  // The local player's seat in the record; -1 without one.
  std::int32_t MySeat() const;
  // The local player's entry of the record; none without a seat.
  model::Ref<model::MatchPlayer> MyPlayer() const;

  // --- replies ---
  void Receive(model::Ref<model::ResponseMessage> reply);
  // A login reply's running match (none when it carries none). True when the session
  // took it, so the match scene needs no reload: an online session takes its own
  // match as the server holds it and sets the board and the turn up again; a local
  // session plays on.
  bool TakeLogin(const model::Ref<model::Match>& match);
  std::size_t QueuedCount() const { return queue_.size(); }
  // A reply, a match start or a set-up is being played.
  bool Playing() const { return *playing_ > 0; }
  // Nothing queued, nothing playing, nothing waiting.
  bool Idle() const { return queue_.empty() && !Playing() && !waiting_; }
  // Every frame: an operation that waited for the action being played, else one reply.
  void Update();
  // Held for the length of a routine that must not be overtaken by a queued reply. It
  // shares the count, so that a routine another component runs may outlive the session.
  class Hold {
   public:
    explicit Hold(MatchSession& session) : count_(session.playing_) { ++*count_; }
    ~Hold() { --*count_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    std::shared_ptr<int> count_;
  };

  // --- the turn ---
  // The local player's move for the current prompt has been handed off.
  bool HandedOff() const;
  void HandOff() { handedOff_ = prompt(); }
  // Sends the current prompt's move at `moveIndex`, once per prompt.
  void Send(std::int32_t moveIndex, const model::Text& promotion);
  // A move sent for `prompt` did not leave: said, and the turn set up again while it
  // is still the current one.
  void MoveNotSent(const model::Ref<model::MatchActionPrompt>& prompt, const std::string& status);
  // The current turn is open again (a refusal, a board set up afresh).
  void Reopen();
  // The referee took the board back: replies of the old position are dropped and the
  // board and the turn set up from the record.
  void BoardWentBack();
  bool Undo();
  bool Restart();
  void Resign();

 private:
  // Why a reply cannot be played on this session; empty when it can.
  std::string Refusal(const model::Ref<model::ResponseMessage>& reply) const;
  // An action plays, a piece moves or an operation waits for them.
  bool Busy() const;
  platform::Routine Play(model::Ref<model::ResponseMessage> reply);
  platform::Routine PlayAction(model::Ref<model::ResponseMatchAction> action);
  // Runs `operation` once no action plays and no piece moves.
  void WhenIdle(const char* what, std::function<void()> operation);

  InnerGame_Network& flow_;
  MatchSetup setup_;
  std::unique_ptr<MatchTransport> transport_;
  model::Ref<model::Match> match_;
  std::deque<model::Ref<model::ResponseMessage>> queue_;
  std::shared_ptr<int> playing_ = std::make_shared<int>(0);
  std::function<void()> waiting_;
  // The prompt whose move the input has handed off, and the one a move was sent for.
  model::Ref<model::MatchActionPrompt> handedOff_;
  model::Ref<model::MatchActionPrompt> sent_;
};

}  // namespace match
