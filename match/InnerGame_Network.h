#pragma once
// InnerGame_Network: the match flow of the match scene. It sets the table up (board
// scene, piece sets, the waiting overlay), starts the match on the board, sets up
// every turn from the prompt of the server or of the local referee (whose turn, the
// countdown, the legal moves, the undo button), plays every match action as an
// animated move and checks the board against the board the message carries, and
// shows the end of the match. Online, friend and local matches against the engine
// take the same road: the local referee answers through the same reply queue.
//
// Its MatchSession holds the match record, the current prompt and the replies to
// play, and hands them to the handlers below one at a time (see MatchSession.h for
// the road of a reply and of a tap). A move is handed off once per prompt: after it
// is sent the input waits for the next prompt, or for a failure that sets the same
// turn up again.
#include <cstdint>
#include <string>
#include <vector>

#include "match/Move.h"
#include "match/MatchFlow.h"
#include "match/MatchSession.h"
#include "model/GameCurrency.h"
#include "model/Match.h"
#include "model/MatchActionPrompt.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace match {

class ChessMatch;
class ChessPiece;

class InnerGame_Network : public platform::Component, public MatchFlow {
 public:
  using Rewards = std::vector<model::Ref<model::GameCurrency>>;

  static constexpr std::int32_t BoardSize = 8;
  static constexpr std::int32_t kNoMove = -99;
  // A prompt without a time-out date runs this long, in seconds.
  static constexpr std::int64_t kDefaultTurnSeconds = 15 * 60;

  bool isTableSetup = false;
  bool isTableSetupOngoing = false;

  // The scene's match flow; null when there is none.
  static InnerGame_Network* Instance() { return instance_.get(); }
  // The match being played, with its replies and its road to the server or referee.
  MatchSession& session() { return session_; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // --- MatchFlow ---
  void DisplayNetworkType() override;
  platform::Routine Response_StartMatch(model::Ref<model::Match> match) override;
  void InitAIMatch(std::int32_t colour, std::int32_t level) override;
  void SendConfirmedMoveToServer(std::int32_t moveIndex, const model::Text& promotion) override;
  void RequestLocalBotMove(const Move& move, const model::Text& promotion) override;
  bool UndoMove() override;
  bool RestartMatch() override;
  void ResignLocalMatch() override;

  // --- the reply handlers ---
  virtual platform::Routine Response_JoinTable();
  virtual void SetupBoard(const model::Match& match, ChessMatch& CM);
  virtual platform::Routine Response_SelfMove(model::Ref<model::ResponseMatchAction> matchAction);
  virtual platform::Routine Response_OpponentMove(model::Ref<model::ResponseMatchAction> matchAction);
  virtual platform::Routine Response_EndMatch(model::Ref<model::ResponseMatchEnd> responseMatchEnd, Rewards rewards);
  virtual platform::Routine Response_BotEndMatch(model::Ref<model::ResponseBotMatchEnd> responseBotMatchEnd);
  platform::Routine PromptMove(model::Ref<model::MatchActionPrompt> matchActionPrompt);
  // A queued reply with a failing status: nothing of it was applied. The status is
  // shown and the same turn set up again; a failed end of a local match says the
  // coins were not credited.
  platform::Routine Response_Failed(model::Ref<model::ResponseMessage> reply);
  // The board built again from the record, and the turn set up from its prompt.
  platform::Routine SetUpFromRecord(model::Ref<model::Match> match);

  // --- moves ---
  // A move chosen on the board; true when it was taken for this turn (sent, or waiting
  // for the promotion chooser), and the input is done with its selection.
  virtual bool RequestMove(ChessPiece* cp, const Move& move, ChessPiece* target);
  // The index in the current prompt of the move's from- and to-square; -99 for none.
  std::int32_t GetMatchActionPromptMoveIndex(const Move& move) const;
  void RequestBotMove(const Move& move, const model::Text& promotion);
  // A move sent for `prompt` did not reach the server: said, and the same turn set up again.
  void MoveNotSent(const model::Ref<model::MatchActionPrompt>& prompt);

  // --- the board check ---
  void VerifyBoard(const model::List<std::vector<model::Ref<model::Piece>>>& board) const;
  static void PrintBoard(const model::List<std::vector<model::Ref<model::Piece>>>& board);

  // The opening position on the match's record board.
  static void InitBoard(model::Match& match);
  // A fixed test position (white king c5; black king d8, pawns b7 and c7, knight c6,
  // bishop e6, queen e5) in place of the match's record board.
  static void PresetBoard(model::Match& match);

 private:
  platform::Routine ApplyAction(model::Ref<model::ResponseMatchAction> matchAction, bool self);
  platform::Routine PromotePiece(platform::Ref<ChessPiece> cp, std::string newPieceType);
  platform::Routine StartEngineDecision();
  platform::Routine ShowLocalMatchEnd();
  // The result waits until the last move and its check display have played.
  platform::Routine WaitForLastMove();
  void SetTurnCountdown(const model::MatchActionPrompt& prompt, std::int32_t relativeSeat);
  // 1 for the local player's win, -1 for a loss, 0 for a draw; none without a result.
  std::optional<std::int32_t> ResultStateOf(const model::Match& match) const;
  void LeaveTable();
  void ShowMessage(const std::string& text, std::function<void()> ok = {});

  // --- the in-match screens ---
  void PushWaitingOverlay();
  void FadeOutWaitingOverlay();
  void ShowPlayerOverlays(bool white);
  void ShowUndoButton(bool active);
  void ShowTimer(const char* panel, bool shown, std::int64_t seconds);
  void PromptSelectPiece(std::int32_t index, ChessPiece* cp, const Move& move);
  void PromptChanged(const model::Text& promptID);
  void ShowGameEnd(std::int32_t state, const Rewards& rewards);
  void AddRewards(const Rewards& rewards);
  void RewardsNotCredited(const std::string& status);

  static inline platform::Ref<InnerGame_Network> instance_;

  MatchSession session_{*this};
  // A local match ended here: its result is shown, the server's reply adds the coins.
  bool localResultShown_ = false;
};

}  // namespace match
