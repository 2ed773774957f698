/*
 * Drives a match in the scene, from loading the pieces to showing the result. Replies arrive as
 * coroutines: Response_StartMatch gives the session a transport and sets the board up, PromptMove
 * opens a turn for the player or the engine, and ApplyAction plays the move that comes back. A
 * chosen move travels as its index in the prompt's list of available moves, through session_.
 * Because a routine can outlive scene objects while it waits, pieces and the match are looked up
 * again after a wait. localResultShown_ tells the later replies that a local match's result is
 * already on screen.
 */
#include "match/InnerGame_Network.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "match/ChessAIModule.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/GameEndScreen.h"
#include "match/LocalTransport.h"
#include "match/MatchMoveConvert.h"
#include "match/MoveCalculator.h"
#include "match/MoveInterface.h"
#include "match/OnlineTransport.h"
#include "match/PawnPromotion.h"
#include "match/PlayerVersusOverlayScreen.h"
#include "match/PossibleDestinationManager.h"
#include "match/WaitForOpponentOverlay.h"
#include "match/rules/GameLogic.h"
#include "model/MatchPlayer.h"
#include "model/MatchPlayerScore.h"
#include "model/Player.h"
#include "model/Table.h"
#include "model/codec/JsonUtil.h"
#include "model/codec/LogView.h"
#include "model/config/ConfigLobby.h"
#include "model/config/GameConfig.h"
#include "model/config/Lobby.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/core/Runtime.h"
#include "platform/input/Keyboard.h"
#include "toolkit/ChildDict.h"
#include "toolkit/TweenPresets.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/util/DevelopmentBuild.h"
#include "toolkit/widgets/RoundTimer.h"

namespace match {
namespace {

constexpr const char* kBottom = "Player Bottom";
constexpr const char* kTop = "Player Top";

// The four a pawn may become, by the server's names.
std::optional<ChessPieceTypes> PromotionType(const std::string& name) {
  // An unknown name gives an empty optional, which equals neither PAWN nor KING and is passed on
  // as none. KNIGHT, BISHOP, ROOK and QUEEN are what remains.
  const auto type = ChessPieceTypeNamed(name);
  if (type == ChessPieceTypes::PAWN || type == ChessPieceTypes::KING) return std::nullopt;
  return type;
}

template <class T>
std::string AsJson(const T& record) {
  return platform::OutsideText::Of(model::LogView::Of(record), platform::OutsideText::kRecordLimit);
}

std::string SquareText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

net::GameClientModel* ClientModel() { return net::GameClientModel::Instance(); }

// Null without a live session. The returned Ref shares ownership, so a routine's match record
// stays alive over its waits even if the session moves on to another match.
model::Ref<model::Match> CurrentMatch() {
  const MatchSession* session = MatchSession::Live();
  return session != nullptr ? session->match() : nullptr;
}

// Null covers three cases alike: no player map, no such seat, and a seat that holds a null entry.
model::Ref<model::MatchPlayer> SeatOf(const model::Match& match, std::int32_t seat) {
  if (!match.matchPlayers) return nullptr;
  const auto it = match.matchPlayers->find(seat);
  return it == match.matchPlayers->end() ? nullptr : it->second;
}

// The result name of a player's score; none before the match ended.
model::Text ResultOf(const model::Ref<model::MatchPlayer>& player) {
  return player && player->matchPlayerScore ? player->matchPlayerScore->matchPlayerResult : std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------- hooks

void InnerGame_Network::OnCreate() {
  instance_ = this;
  // What the lobby chose stays as it was for the matches of this scene.
  session_.SetSetup(MatchSetup::FromLobby());
  Register(this);
}

void InnerGame_Network::OnStart() {
  // Both flags start false so that the first join, or a match start without one, loads the board
  // and pieces.
  isTableSetup = false;
  isTableSetupOngoing = false;
  if (ChessAIModule* ai = ChessAIModule::Instance()) ai->Initialize();
  if (ChessMatch* match = ChessMatch::Live()) {
    platform::Ref<InnerGame_Network> self(this);
    // The hook is stored in ChessMatch, which may still call it when this flow is gone; the Ref
    // turns that call into nothing.
    match->LeaveTable = [self] {
      if (InnerGame_Network* flow = self.get()) flow->LeaveTable();
    };
  }
}

void InnerGame_Network::OnUpdate() {
  session_.Update();
  // A victory at will, to look at the result screen while developing.
  if (toolkit::kDevelopmentBuild && platform::Keyboard::Of(runtime()).GetKeyDown("A")) ShowGameEnd(1, {});
}

void InnerGame_Network::OnDestroy() { Unregister(this); }

void InnerGame_Network::DisplayNetworkType() { platform::Log::Warning("USING NETWORK"); }

// ---------------------------------------------------------------- table and match start

platform::Routine InnerGame_Network::Response_JoinTable() {
  net::GameClientModel* model = ClientModel();
  // With the table already set up, a further join reply loads nothing. It matters just for a
  // friend table whose invitations are absent or empty, which is read as the friend having
  // declined.
  if (isTableSetup) {
    const model::Ref<model::Table> table = model != nullptr ? model->table() : nullptr;
    if (table && table->IsFriendLobby() && (!table->tableFriendInvites || table->tableFriendInvites->empty())) {
      // The id is copied because the cached table may have changed by the time the player presses
      // OK.
      const std::string tableID = table->_id.value_or("");
      ShowMessage("Your friend has declined the invitation!", [tableID] {
        toolkit::UIScreenManager::PopScreen();
        if (net::NetworkController* network = net::NetworkController::Instance()) network->_RequestLeaveTable(tableID);
      });
    }
    co_return;
  }
  platform::Log::Info("InnerGame_Network - Response_JoinTable");
  // Raised before the first wait, so a Response_StartMatch arriving during the load waits for it
  // and does not start a second one.
  isTableSetupOngoing = true;
  if (model != nullptr) model->ClearCachedRequestJoinTable();
  if (ChessMatch* match = ChessMatch::Live()) {
    // The set-up gives the board and the piece set their defaults when the lobby left them unset.
    const std::string skin = session_.setup().skinName;
    // The load takes two names for the pieces: the client model's name for the skin and the plain
    // one. Without a client model both are the plain name.
    const std::string serverSkin = model != nullptr ? model->GetChessPieceName(skin) : skin;
    co_await match->ChessPieceSets_Load(session_.setup().boardName, serverSkin, skin);
    // Looked up again, because the match object may have gone during the load.
    if (ChessMatch* loaded = ChessMatch::Live()) loaded->FadeOutProgressBar();
  }
  PushWaitingOverlay();
  // Nothing suspends between these two lines, so a waiting Response_StartMatch wakes to a finished
  // table and does not call this routine again.
  isTableSetup = true;
  isTableSetupOngoing = false;
}

platform::Routine InnerGame_Network::Response_StartMatch(model::Ref<model::Match> match) {
  // A match the session already holds keeps its transport. InitAIMatch relies on this: it begins
  // the session itself and then starts this routine with the same record.
  if (match && session_.match() != match) {
    std::unique_ptr<MatchTransport> road;
    if (match->isLocalMatch) {
      road = std::make_unique<LocalTransport>();
    } else {
      road = std::make_unique<OnlineTransport>(platform::Ref<InnerGame_Network>(this));
    }
    session_.Begin(std::move(road), match);
  }
  // Replies of the match wait until its board stands.
  MatchSession::Hold hold(session_);
  // The hold lives in the coroutine's frame, so it lasts across the waits below until the routine
  // ends, the first PromptMove included.
  co_await platform::WaitWhile{[this] { return isTableSetupOngoing; }};
  // A match can start without a join before it, as InitAIMatch does; the board and pieces are then
  // loaded here.
  if (!isTableSetup) co_await Response_JoinTable();
  // A null match still gets the table prepared and then stops.
  if (!match) co_return;
  platform::Log::Info("InnerGame_Network - Response_StartMatch - match: " + AsJson(*match));
  FadeOutWaitingOverlay();
  const std::int32_t seat = session_.MySeat();
  const model::Ref<model::MatchPlayer> me = SeatOf(*match, seat);
  ChessMatch* chessMatch = ChessMatch::Live();
  ChessBoard* board = ChessBoard::Instance();
  // Without a seat there is no colour to face the board by, and without the scene objects nothing
  // to set up, so the player is led out through LeaveTable.
  if (!me || chessMatch == nullptr || board == nullptr) {
    platform::Log::Error("InnerGame_Network - Response_StartMatch - the player has no seat in this match (seat " +
                         std::to_string(seat) + ")");
    ShowMessage("You have no seat in this match.", [] {
      toolkit::UIScreenManager::PopScreen();
      if (InnerGame_Network* flow = Instance()) flow->LeaveTable();
    });
    co_return;
  }
  const bool white = me->matchPlayerWhite;
  board->SetBoardDirectionFacing(white);
  SetupBoard(*match, *chessMatch);
  // Cleared for each match set up here; left raised from the match before, it would keep
  // ShowLocalMatchEnd from showing this one's result.
  localResultShown_ = false;
  ShowPlayerOverlays(white);
  // Both clocks stay hidden until a prompt says whose turn it is.
  ShowTimer(kBottom, false, 0);
  ShowTimer(kTop, false, 0);
  if (match->matchActionPrompt) co_await PromptMove(match->matchActionPrompt);
}

void InnerGame_Network::SetupBoard(const model::Match& match, ChessMatch& CM) {
  // Animations still running belong to the position being replaced, so they are dropped before the
  // pieces are set anew. A match without a board record is set up from an empty one.
  CM.ClearAnimatingPieces();
  CM.SetUpFromRecord(match.matchBoard ? *match.matchBoard : model::Board{});
}

// ---------------------------------------------------------------- turns

platform::Routine InnerGame_Network::PromptMove(model::Ref<model::MatchActionPrompt> prompt) {
  const model::Ref<model::Match> match = CurrentMatch();
  ChessMatch* chessMatch = ChessMatch::Live();
  if (!prompt || !match || chessMatch == nullptr) co_return;
  net::GameClientModel* model = ClientModel();
  // Relative seat 0 is this player. If MyPlayerIdentity is true and the prompt is for relative
  // seat 1, CurrentTurnPlayer becomes false, the other side.
  const std::int32_t relativeSeat = match->GetRelativeSeat(session_.MySeat(), prompt->promptPlayerSeat);
  platform::Log::Info("InnerGame_Network - PromptMove - clientRelativeSeat: " + std::to_string(relativeSeat));
  chessMatch->CurrentTurnPlayer = relativeSeat == 0 ? chessMatch->MyPlayerIdentity : !chessMatch->MyPlayerIdentity;
  PromptChanged(prompt->promptID);
  // Matches set up against the AI run without a turn clock.
  if (!session_.setup().versusAI) SetTurnCountdown(*prompt, relativeSeat);
  platform::Log::Info(std::string("InnerGame_Network - PromptMove - bot move: ") + (prompt->promptPlayerBot ? "True" : "False"));
  // When one person controls both sides, a bot's prompt falls through and is handled like the
  // player's own turn, with move lists to pick from.
  if (prompt->promptPlayerBot && !chessMatch->ControlBothSides) {
    ShowUndoButton(false);
    co_await StartEngineDecision();
    co_return;
  }
  if (!prompt->promptAvailableMoves || prompt->promptAvailableMoves->empty()) {
    platform::Log::Error("InnerGame_Network - PromptMove - the prompt lists no moves");
  }
  MoveFaultLog faults;
  std::vector<Move> moves;
  // Available and threatened moves are merged for the pieces' move lists. What may be sent is
  // still decided by promptAvailableMoves alone, since GetMatchActionPromptMoveIndex searches that
  // list.
  for (const auto* list : {&prompt->promptAvailableMoves, &prompt->promptThreatenedMoves}) {
    if (!*list) continue;
    for (const auto& record : **list) {
      if (record) moves.push_back(MatchMoveConvert::Convert(*record, &faults));
    }
  }
  // Replaces the lists of the turn before; nothing of an older prompt may stay selectable.
  MoveCalculator::ReplaceMoveLists(moves);
  // Conversion faults are gathered over the whole prompt and written once, under its id.
  faults.Flush("prompt " + platform::OutsideText::Of(prompt->promptID.value_or("")));
  const model::Ref<model::Table> table = model != nullptr ? model->table() : nullptr;
  // Undo needs a lobby that allows it and at least two recorded actions: after one action the
  // button stays hidden, after two it appears.
  const bool undo = table && table->tableLobby && table->tableLobby->lobbyAllowUndo && match->matchActions &&
                    match->matchActions->size() > 1;
  ShowUndoButton(undo);
  if (MoveInterface* input = MoveInterface::Instance()) input->SetSelectedPiece(nullptr, true);
}

void InnerGame_Network::SetTurnCountdown(const model::MatchActionPrompt& prompt, std::int32_t relativeSeat) {
  // Both clocks are cleared first, so the one of the previous turn stops before the other starts.
  ShowTimer(kBottom, false, 0);
  ShowTimer(kTop, false, 0);
  net::NetworkController* network = net::NetworkController::Instance();
  // The deadline is set by the server, so it is measured against the server's time. The device
  // clock stands in when there is no network controller, cut to milliseconds to fit DateTime.
  const model::DateTime now =
      network != nullptr ? network->GetServerTime()
                         : std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  const model::DateTime timeout = prompt.promptTimeoutDate.value_or(now + std::chrono::seconds(kDefaultTurnSeconds));
  // The cast drops fractions: a deadline 12,900 ms ahead shows 12 seconds. One that passed 3
  // seconds ago gives -3, which is raised to 0 below.
  const auto remaining = std::chrono::duration_cast<std::chrono::seconds>(timeout - now).count();
  ShowTimer(relativeSeat == 0 ? kBottom : kTop, true, std::max<std::int64_t>(0, remaining));
}

platform::Routine InnerGame_Network::StartEngineDecision() {
  ChessAIModule* ai = ChessAIModule::Instance();
  if (ai == nullptr) co_return;
  // The warm-up runs on the engine's thread while the scene starts.
  platform::Ref<ChessAIModule> held(ai);
  // A module that has gone or is switched off counts as ready as well, because it would never
  // finish warming up and the wait would not end.
  auto ready = [held] { return held == nullptr || !held->AI_Active || held->Ready(); };
  if (!ready()) co_await platform::WaitUntil{ready};
  // The module may have been destroyed during the wait, so it is fetched again through the Ref.
  if (ChessAIModule* live = held.get()) live->DecideMove();
}

// ---------------------------------------------------------------- actions

platform::Routine InnerGame_Network::Response_SelfMove(model::Ref<model::ResponseMatchAction> matchAction) {
  return ApplyAction(std::move(matchAction), true);
}

platform::Routine InnerGame_Network::Response_OpponentMove(model::Ref<model::ResponseMatchAction> matchAction) {
  return ApplyAction(std::move(matchAction), false);
}

// Plays one action of the match on the board, then promotes, checks the board against the record
// and, for a local match that has ended, shows the result. The order matters: each step expects
// the board the one before it left. An action without a move ends here early.
platform::Routine InnerGame_Network::ApplyAction(model::Ref<model::ResponseMatchAction> matchAction, bool self) {
  if (!matchAction) co_return;
  platform::Log::Info(std::string("InnerGame_Network - ") + (self ? "Response_SelfMove" : "Response_OpponentMove") +
                      " - matchAction: " + AsJson(*matchAction));
  ChessMatch* chessMatch = ChessMatch::Live();
  if (chessMatch == nullptr) co_return;
  if (self && matchAction->responseActionAction == "UNDO") {
    platform::Log::Info("TODO - Response_SelfMove - UNDO");
  } else {
    if (!matchAction->responseMove) co_return;
    const Move move = MatchMoveConvert::Convert(*matchAction->responseMove);
    const platform::Ref<ChessPiece> owner = move.Owner;
    if (!owner) {
      // The board is out of step with the match. The action's own board is the one
      // the referee holds now; the record the scene was set up from is older.
      platform::Log::Error("InnerGame_Network - no piece stands on " + SquareText(move.OwnerPosition.x, move.OwnerPosition.y) +
                           "; setting the board up from the action's board");
      const model::Ref<model::Match> match = CurrentMatch();
      // The action's board wins when there is one. The match's board is used if the action has
      // none, and with neither the set-up gets an empty board.
      const auto& board = matchAction->responseMatchBoard || !match ? matchAction->responseMatchBoard : match->matchBoard;
      chessMatch->ClearAnimatingPieces();
      chessMatch->SetUpFromRecord(board ? *board : model::Board{});
      // The action's board already contains this move, so playing it on top would apply it twice.
      co_return;
    }
    chessMatch->ExecuteMove(owner.get(), move, move.Target.get());
    // Started on its own and not awaited, so a promotion can run while the move is still being
    // settled.
    StartRoutine(chessMatch->WaitAfterEndOfMove());
    if (matchAction->responsePromotion) {
      const std::string promotion = *matchAction->responsePromotion;
      // Awaited so that the pawn has its new type before VerifyBoard; the record already names the
      // new piece, and an unchanged pawn would be reported as a type mismatch.
      co_await PromotePiece(owner, promotion);
    }
  }
  VerifyBoard(matchAction->responseMatchBoard);
  const model::Ref<model::Match> match = CurrentMatch();
  // A local match is recognised as over by its end date. An online match gets its result through
  // Response_EndMatch.
  if (match && match->isLocalMatch && match->matchEndDate) co_await ShowLocalMatchEnd();
}

platform::Routine InnerGame_Network::PromotePiece(platform::Ref<ChessPiece> cp, std::string newPieceType) {
  // The pauses here are fixed: 1.1 + 0.3 + 0.3 + 0.3 gives 2 seconds for a full promotion, during
  // which ApplyAction waits.
  co_await platform::WaitForSeconds{1.1f};
  if (ChessPiece* piece = cp.get()) piece->Raise(true);
  co_await platform::WaitForSeconds{0.3f};
  const auto type = PromotionType(newPieceType);
  // Fetched again after the waits, as after each pause in this routine: the piece may have been
  // destroyed meanwhile.
  ChessPiece* piece = cp.get();
  if (!type) {
    platform::Log::Error("No valid promotion for pawn");
    co_return;
  }
  if (piece == nullptr) co_return;
  if (toolkit::AudioSystem* audio = toolkit::AudioSystem::Instance()) audio->PlayOneShot("CatReady", "SFX");
  ChessMatch* chessMatch = ChessMatch::Live();
  if (chessMatch != nullptr && chessMatch->ParticleEffect_PromotePawn) {
    platform::GameObject& effect = runtime().Instantiate(*chessMatch->ParticleEffect_PromotePawn);
    effect.SetActive(true);
    effect.transform().SetPosition(piece->transform().position());
    platform::Ref<platform::GameObject> made(&effect);
    // The effect is removed after 30 seconds. The Ref covers the case that it was destroyed before
    // then.
    runtime().Delay(30.0f, [made] {
      if (platform::GameObject* gone = made.get()) gone->runtime().Destroy(*gone);
    });
  }
  // Init dresses the piece anew, so the raised position is remembered and given to the new model.
  // Without it, the lowering below would not start from where the old model hung.
  const platform::Vector3 raised = piece->Model ? piece->Model->transform().position() : piece->transform().position();
  piece->Init(*type, piece->Side, piece->GridPosition);
  if (piece->Model) piece->Model->transform().SetPosition(raised);
  co_await platform::WaitForSeconds{0.3f};
  if (ChessPiece* dressed = cp.get()) dressed->Raise(false);
  co_await platform::WaitForSeconds{0.3f};
}

// ---------------------------------------------------------------- match end

std::optional<std::int32_t> InnerGame_Network::ResultStateOf(const model::Match& match) const {
  // Seat 0 is enough to tell whether the match is over and whether it was drawn, since a draw is
  // the same for both seats. No result there means none for the match.
  const model::Ref<model::MatchPlayer> first = SeatOf(match, 0);
  const model::Text result = ResultOf(first);
  if (!result) return std::nullopt;
  if (*result == "DRAW" || *result == "STALEMATE") return 0;
  const model::Ref<model::MatchPlayer> winner = match.GetWinner();
  const model::Ref<model::MatchPlayer> loser = match.GetLoser();
  platform::Log::Info("Winner: " + platform::OutsideText::Of(winner ? winner->matchPlayerID.value_or("") : ""));
  platform::Log::Info("Loser: " + platform::OutsideText::Of(loser ? loser->matchPlayerID.value_or("") : ""));
  net::GameClientModel* model = ClientModel();
  const model::Text me = model != nullptr ? model->GetMyPlayerID() : std::nullopt;
  // Past the draw check, the state is 1 just when the winner's id equals this player's. An unknown
  // winner or an unknown own id therefore gives -1.
  return winner && me && winner->matchPlayerID == me ? 1 : -1;
}

platform::Routine InnerGame_Network::Response_EndMatch(model::Ref<model::ResponseMatchEnd> responseMatchEnd,
                                                       Rewards rewards) {
  if (!responseMatchEnd) co_return;
  platform::Log::Info("InnerGame_Network - Response_EndMatch - responseMatchEnd: " + AsJson(*responseMatchEnd));
  if (!responseMatchEnd->responseMatch) co_return;
  // The end reply can arrive while the last move is still being played; waiting lets the player
  // see it before the result covers the board.
  co_await WaitForLastMove();
  if (const auto state = ResultStateOf(*responseMatchEnd->responseMatch)) ShowGameEnd(*state, rewards);
}

platform::Routine InnerGame_Network::Response_BotEndMatch(model::Ref<model::ResponseBotMatchEnd> responseBotMatchEnd) {
  if (!responseBotMatchEnd) co_return;
  platform::Log::Info("InnerGame_Network - Response_BotEndMatch - responseBotMatchEnd: " + AsJson(*responseBotMatchEnd));
  const Rewards rewards = responseBotMatchEnd->responseCurrenciesGained.value_or(Rewards{});
  if (localResultShown_) {
    // The result was shown when the match ended here; only the coins were missing.
    AddRewards(rewards);
    co_return;
  }
  // Wrapped as an ordinary match end so that both kinds of reply share one path, with the coins
  // handed over along with the result.
  auto end = std::make_shared<model::ResponseMatchEnd>(responseBotMatchEnd->responseMatch);
  co_await Response_EndMatch(end, rewards);
}

platform::Routine InnerGame_Network::ShowLocalMatchEnd() {
  if (localResultShown_) co_return;
  co_await WaitForLastMove();
  // Read after the wait, since another match may have begun during it.
  const model::Ref<model::Match> match = CurrentMatch();
  if (!match) co_return;
  if (const auto state = ResultStateOf(*match)) {
    // Raised before the result is shown, so a later Response_BotEndMatch adds its coins to this
    // screen and does not show a second result. The coins are not known yet, hence the empty
    // rewards.
    localResultShown_ = true;
    ShowGameEnd(*state, {});
  }
}

platform::Routine InnerGame_Network::WaitForLastMove() {
  ChessMatch* chessMatch = ChessMatch::Live();
  if (chessMatch == nullptr) co_return;
  platform::Ref<ChessMatch> held(chessMatch);
  // A destroyed ChessMatch ends the wait too; otherwise the result would never follow.
  auto playing = [held] { return held && !held->MoveSettled(); };
  co_await platform::WaitWhile{playing};
}

void InnerGame_Network::ResignLocalMatch() {
  const model::Ref<model::Match> match = CurrentMatch();
  // A match that is already over cannot be resigned, so a late press on the prompt does nothing.
  if (!match || match->matchEndDate || !session_.MyPlayer()) return;
  // The resign prompt shows the defeat itself.
  localResultShown_ = true;
  // The flag above has to be up before this call: the end that follows from the resignation would
  // otherwise show the result a second time.
  session_.Resign();
}

platform::Routine InnerGame_Network::Response_Failed(model::Ref<model::ResponseMessage> reply) {
  if (!reply) co_return;
  const std::string status = reply->responseStatus.value_or("");
  platform::Log::Error("InnerGame_Network - a match reply failed: " + platform::OutsideText::Of(status));
  // A refused end report concerns the coins alone. The match is over, so there is no turn to
  // reopen.
  if (std::dynamic_pointer_cast<model::ResponseBotMatchEnd>(reply)) {
    RewardsNotCredited(status);
    co_return;
  }
  ShowMessage("The move could not be made: " + status);
  // RequestMove handed the turn off when the move was chosen. Unless it is reopened, HandedOff
  // would refuse the player's next try.
  session_.Reopen();
  const model::Ref<model::Match> match = CurrentMatch();
  if (!match) co_return;
  // The server's refusal carries the turn as it holds it: a client whose prompt went
  // stale takes it up instead of being refused again and again.
  if (const auto refused = std::dynamic_pointer_cast<model::ResponseMatchAction>(reply);
      refused && refused->responseMatchActionPrompt) {
    platform::Log::Warning("InnerGame_Network - the turn is set up again from the refusal's prompt");
    // Stored in the match because move indexes are looked up in the prompt held there; an index
    // from the old list could name a different move.
    match->matchActionPrompt = refused->responseMatchActionPrompt;
    if (refused->responseMatchBoard) {
      match->matchBoard = refused->responseMatchBoard;
      co_await SetUpFromRecord(match);
      // SetUpFromRecord has already prompted for the turn, so going on would prompt twice.
      co_return;
    }
  }
  // Without a new board the pieces stay and just the turn is opened again, with the refusal's
  // prompt if it brought one, else with the prompt already held.
  if (match->matchActionPrompt) co_await PromptMove(match->matchActionPrompt);
}

platform::Routine InnerGame_Network::SetUpFromRecord(model::Ref<model::Match> match) {
  ChessMatch* chessMatch = ChessMatch::Live();
  if (!match || chessMatch == nullptr) co_return;
  SetupBoard(*match, *chessMatch);
  if (match->matchActionPrompt) co_await PromptMove(match->matchActionPrompt);
}

// ---------------------------------------------------------------- moves

bool InnerGame_Network::RequestMove(ChessPiece* cp, const Move& move, ChessPiece* /*target*/) {
  // Takes a move from the player. True means the turn has been handed off, not that the move has
  // been sent: a promotion still waits for the choice of piece. False leaves the turn open.
  if (cp == nullptr || !MoveInterface::ThisPieceCanBeMoved(*cp)) return false;
  const model::Ref<model::Match> match = CurrentMatch();
  // Refuses a second move while the first is waiting for an answer or for the promotion choice.
  if (session_.HandedOff()) {
    platform::Log::Warning("InnerGame_Network - RequestMove - a move was already made for this turn");
    return false;
  }
  // The prompt decides what is sent; the calculator's trial only shows why a move the
  // prompt leaves out would expose the own king.
  const std::int32_t index = GetMatchActionPromptMoveIndex(move);
  if (index == kNoMove) {
    if (MoveCalculator::CheckIfMoveIsLegal(*cp, move)) platform::Log::Info("Not in list of moves");
    return false;
  }
  ShowUndoButton(false);
  // Handed off before the chooser opens or the move is sent, so no other move can slip in between.
  session_.HandOff();
  // An index other than kNoMove proves that the match and its prompt exist, so neither is checked
  // again here.
  const model::Ref<model::MatchMove> record = match->matchActionPrompt->GetMove(index);
  if (record && record->moveType == "PROMOTION") {
    PromptSelectPiece(index, cp, move);
  } else {
    SendConfirmedMoveToServer(index, std::nullopt);
  }
  return true;
}

// Finds the move's place in promptAvailableMoves by its two squares. With the entries (4,1) to
// (4,2) and (4,1) to (4,3), a piece on (4,1) aimed at (4,3) gives 1. Entries that differ in
// nothing but the promoted piece resolve to the first, as the chosen piece travels separately.
std::int32_t InnerGame_Network::GetMatchActionPromptMoveIndex(const Move& move) const {
  const model::Ref<model::Match> match = CurrentMatch();
  if (!match || !match->matchActionPrompt) {
    platform::Log::Error("matchActionPrompt NULL");
    return kNoMove;
  }
  const auto& moves = match->matchActionPrompt->promptAvailableMoves;
  if (!moves) {
    platform::Log::Error("promptAvailableMoves NULL");
    return kNoMove;
  }
  const ChessPiece* owner = move.Owner.get();
  if (owner == nullptr) return kNoMove;
  for (std::size_t i = 0; i < moves->size(); ++i) {
    const auto& record = (*moves)[i];
    // Incomplete entries are passed over but still counted, so the index keeps agreeing with the
    // prompt's own list.
    if (!record || !record->from || !record->to) continue;
    // The start square is the piece's present one, not move.OwnerPosition, so the index must be
    // looked up before the piece is moved.
    if (record->from->x == owner->GridPosition.x && record->from->y == owner->GridPosition.y &&
        record->to->x == move.TargetPosition.x && record->to->y == move.TargetPosition.y) {
      return static_cast<std::int32_t>(i);
    }
  }
  return kNoMove;
}

void InnerGame_Network::SendConfirmedMoveToServer(std::int32_t moveIndex, const model::Text& promotion) {
  session_.Send(moveIndex, promotion);
}

void InnerGame_Network::MoveNotSent(const model::Ref<model::MatchActionPrompt>& prompt) {
  ShowMessage("Your move was not sent: there is no connection to the server. Please try again.");
  // Prompting again fills the move lists and brings back the undo button that RequestMove hid, if
  // undo is allowed.
  StartRoutine(PromptMove(prompt));
}

void InnerGame_Network::RequestBotMove(const Move& move, const model::Text& promotion) {
  platform::Log::Info("InnerGame_Network - RequestBotMove");
  const std::int32_t index = GetMatchActionPromptMoveIndex(move);
  // The engine searches its own position and can come up with a move the prompt does not list;
  // such a move is not sent.
  if (index == kNoMove) {
    platform::Log::Error("ERROR! Unable to find move from server available moves!");
    return;
  }
  SendConfirmedMoveToServer(index, promotion);
}

void InnerGame_Network::RequestLocalBotMove(const Move& move, const model::Text& promotion) {
  const model::Ref<model::Match> match = CurrentMatch();
  // The engine answers after a delay, and an undo or a restart may have changed the turn by then.
  // Unless a local match is waiting for the bot, the late move is dropped.
  if (!match || !session_.IsLocal() || !match->matchActionPrompt || !match->matchActionPrompt->promptPlayerBot) {
    platform::Log::Warning("InnerGame_Network - RequestLocalBotMove - not the engine's turn; the move is dropped");
    return;
  }
  SendConfirmedMoveToServer(GetMatchActionPromptMoveIndex(move), promotion);
}

// ---------------------------------------------------------------- local match

void InnerGame_Network::InitBoard(model::Match& match) {
  using Type = model::Piece::PieceType;
  static constexpr Type kBackRank[] = {Type::ROOK, Type::KNIGHT, Type::BISHOP, Type::QUEEN,
                                       Type::KING, Type::BISHOP, Type::KNIGHT, Type::ROOK};
  // The board is indexed by x first and then y, and squares left null are empty.
  model::Board board(BoardSize, std::vector<model::Ref<model::Piece>>(BoardSize));
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    auto& column = board[static_cast<std::size_t>(x)];
    for (std::int32_t y : {0, 1, 6, 7}) {
      // Row 1 and row 6 hold pawns, the outer rows the back rank. For x = 3 and y = 7 this gives
      // kBackRank[3], a queen, and y < 4 is false, so it is black.
      const Type type = y == 1 || y == 6 ? Type::PAWN : kBackRank[x];
      column[static_cast<std::size_t>(y)] = std::make_shared<model::Piece>(y < 4, type, x, y);
    }
  }
  match.matchBoard = std::move(board);
}

void InnerGame_Network::InitAIMatch(std::int32_t colour, std::int32_t level) {
  net::GameClientModel* model = ClientModel();
  const model::Ref<model::Player> me = model != nullptr ? model->player() : nullptr;
  // The match record is built around the player's id, so nothing can start without one.
  if (!me || !me->_id) {
    platform::Log::Error("InnerGame_Network - InitAIMatch - no player is logged in");
    ShowMessage("The match cannot start: no player is logged in.", [] {
      toolkit::UIScreenManager::PopScreen();
      if (InnerGame_Network* flow = Instance()) flow->LeaveTable();
    });
    return;
  }
  model::Ref<model::Lobby> configured;
  // Looks for lobby number 1 of the kind BOT. The configuration, its lobby part, the map and the
  // entry may each be absent, and then configured stays null.
  if (const auto& config = model->gameConfig(); config && config->configLobby && config->configLobby->configLobbyMap) {
    const auto& lobbies = *config->configLobby->configLobbyMap;
    if (const auto kind = lobbies.find("BOT"); kind != lobbies.end() && kind->second) {
      if (const auto one = kind->second->find(1); one != kind->second->end()) configured = one->second;
    }
  }
  // A copy, because undo is switched on below and the shared configuration must not change with
  // it.
  auto lobby = configured ? std::make_shared<model::Lobby>(*configured) : std::make_shared<model::Lobby>();
  if (!configured) {
    platform::Log::Warning("InnerGame_Network - InitAIMatch - no engine lobby in the configuration; playing a local one");
    lobby->lobbyType = "BOT";
    lobby->lobbyNum = 1;
  }
  lobby->lobbyAllowUndo = true;
  auto table = std::make_shared<model::Table>(lobby);
  table->addPlayer(me);
  auto bot = std::make_shared<model::Player>(model::Text("BOT"));
  bot->_id = "BOT";
  table->addPlayer(bot);
  auto match = std::make_shared<model::Match>(*table, *me->_id, std::to_string(level), colour);
  InitBoard(*match);
  // Taken after the board is filled and before a move is made, so it holds the starting position.
  match->initialMatchBoardJson = model::JsonUtil::ToJson(match->matchBoard);
  // White has the first turn, so its moves are worked out on the record before the match starts.
  if (const auto white = SeatOf(*match, match->matchWhiteSeat)) GameLogic::UpdateAndGetMoves(*match, *white, nullptr);
  // The session begins before Response_StartMatch runs, which then finds its match already held
  // and picks no transport of its own.
  session_.Begin(std::make_unique<LocalTransport>(), match);
  model->UpdateLocalAIMatchData(table, match);
  StartRoutine(Response_StartMatch(match));
}

bool InnerGame_Network::UndoMove() {
  // Not while a move is on its way or still being played.
  if (ChessMatch::Live() == nullptr) return false;
  return session_.Undo();
}

bool InnerGame_Network::RestartMatch() { return session_.Restart(); }

// ---------------------------------------------------------------- the board check

void InnerGame_Network::PrintBoard(const model::List<std::vector<model::Ref<model::Piece>>>& board) {
  std::string text;
  for (std::size_t y = 0; y < static_cast<std::size_t>(BoardSize); ++y) {
    // x runs from BoardSize - 1 down to 0, so the highest x is printed leftmost. Testing before
    // the decrement keeps the unsigned counter from wrapping below zero.
    for (std::size_t x = static_cast<std::size_t>(BoardSize); x-- > 0;) {
      model::Ref<model::Piece> piece;
      // Short columns or an absent board print as empty squares.
      if (board && x < board->size() && y < (*board)[x].size()) piece = (*board)[x][y];
      const std::string type = piece ? piece->pieceType.value_or("") : std::string();
      // Two letters tell the types apart: KNIGHT prints KN and KING prints KI.
      text += (type.size() >= 2 ? type.substr(0, 2) : std::string("  ")) + "\t";
    }
    if (y + 1 < static_cast<std::size_t>(BoardSize)) text += "\n";
  }
  platform::Log::Info(text);
}

// Compares from the record to the scene: each recorded piece must have a live one of the same type
// and colour on its square. Live pieces the record does not list are not looked for. It reports
// the first difference and changes nothing.
void InnerGame_Network::VerifyBoard(const model::List<std::vector<model::Ref<model::Piece>>>& board) const {
  PrintBoard(board);
  const ChessMatch* chessMatch = ChessMatch::Live();
  if (board && chessMatch != nullptr) {
    for (const auto& column : *board) {
      for (const auto& piece : column) {
        if (!piece) continue;
        const ChessPiece* live = chessMatch->GetPieceByPosition(Square{piece->pieceX, piece->pieceY});
        const char* fault = nullptr;
        if (live == nullptr) {
          // An unknown type name is an empty optional, which differs from any live type and so
          // lands here too.
          fault = "ERROR IN VERIFY BOARD: Piece not present ";
        } else if (ChessPieceTypeNamed(piece->pieceType.value_or("")) != live->Type) {
          fault = "ERROR IN VERIFY BOARD: TypeMismatch ";
        } else if (live->Side != piece->pieceWhite) {
          fault = "ERROR IN VERIFY BOARD: ColorMismatch ";
        }
        if (fault != nullptr) {
          platform::Log::Error(fault + SquareText(piece->pieceX, piece->pieceY));
          return;
        }
      }
    }
  }
  platform::Log::Info("VERIFY OK");
}

// ---------------------------------------------------------------- leaving

void InnerGame_Network::LeaveTable() {
  net::GameClientModel* model = ClientModel();
  const model::Ref<model::Match> match = model != nullptr ? model->match() : nullptr;
  const model::Ref<model::Table> table = model != nullptr ? model->table() : nullptr;
  net::NetworkController* network = net::NetworkController::Instance();
  // A table at the server is left by request. A local match, or a state without table or
  // controller, goes straight to the menus below.
  if (table && table->_id && network != nullptr && !(match && match->isLocalMatch)) {
    // The reply takes the player back to the menus.
    network->_RequestLeaveTable(*table->_id);
    return;
  }
  // Cleared before the scene changes, so the menus do not find the old match still cached.
  if (model != nullptr) model->ClearCachedMatchData();
  if (platform::Status status = runtime().LoadScene(net::NetworkController::kAllScreensScene); !status) {
    platform::Log::Error("InnerGame_Network - cannot load the menus: " + status.name());
  }
}

void InnerGame_Network::ShowMessage(const std::string& text, std::function<void()> ok) {
  if (auto* popup = toolkit::UIScreenManager::TryFind<toolkit::GenericPopupScreen>()) {
    popup->SetUp(text, std::move(ok));
  } else {
    platform::Log::Warning("InnerGame_Network - no message box for: " + text);
    // Without a message box there is no button to press, so its action runs at once; otherwise a
    // player without a seat would be stuck in the scene.
    if (ok) ok();
  }
}

// ---------------------------------------------------------------- the in-match screens

void InnerGame_Network::PushWaitingOverlay() {
  auto* overlay = toolkit::UIScreenManager::Get<WaitForOpponentOverlay>();
  if (overlay == nullptr) return;
  net::GameClientModel* model = ClientModel();
  // Copied for the leave action, which runs when the player presses the button, perhaps long after
  // the cached table has changed.
  const std::string tableID = model != nullptr && model->table() ? model->table()->_id.value_or("") : std::string();
  overlay->Setup("Waiting for opponent ...", "Click on [X] to leave the match.", [tableID] {
    if (net::NetworkController* network = net::NetworkController::Instance()) network->_RequestLeaveTable(tableID);
  }, true);
  toolkit::UIScreenManager::PushScreen(overlay);
}

void InnerGame_Network::FadeOutWaitingOverlay() {
  auto* overlay = toolkit::UIScreenManager::TryFind<WaitForOpponentOverlay>();
  if (overlay != nullptr && overlay->IsShown) overlay->FadeOut();
}

void InnerGame_Network::ShowPlayerOverlays(bool white) {
  auto* overlay = toolkit::UIScreenManager::Get<PlayerVersusOverlayScreen>();
  if (overlay == nullptr) return;
  toolkit::UIScreenManager::PushScreen(overlay);
  overlay->ShowPlayerOverlays(white);
}

void InnerGame_Network::ShowUndoButton(bool active) {
  if (auto* overlay = toolkit::UIScreenManager::TryFind<PlayerVersusOverlayScreen>()) overlay->ShowUndoButton(active);
}

void InnerGame_Network::ShowTimer(const char* panel, bool shown, std::int64_t seconds) {
  auto* overlay = toolkit::UIScreenManager::TryFind<PlayerVersusOverlayScreen>();
  if (overlay == nullptr) return;
  // The panel name starts the path: kBottom leads to "Player Bottom/Timer Container", with the
  // clock itself one level below as "Timer".
  const std::string container = std::string(panel) + "/Timer Container";
  platform::GameObject* object = toolkit::ChildDict::FindChild(overlay->gameObject(), container);
  auto* timer = toolkit::ChildDict::FindChild<toolkit::RoundTimer>(overlay->gameObject(), container + "/Timer");
  // The container decides whether anything happens. A container without a timer inside is still
  // shown and hidden.
  if (object == nullptr) return;
  if (!shown) {
    object->SetActive(false);
    // Stopped as well as hidden, so the clock of a finished turn does not run on unseen.
    if (timer != nullptr) timer->StopTimer();
    return;
  }
  object->SetActive(true);
  toolkit::TweenPresets::SlamIn(*object, 1.5f, 0.2f);
  if (timer != nullptr) timer->StartTimer(static_cast<int>(seconds));
}

void InnerGame_Network::PromptSelectPiece(std::int32_t index, ChessPiece* cp, const Move& move) {
  if (auto* chooser = toolkit::UIScreenManager::Get<PawnPromotion>()) {
    chooser->PromptSelectPiece(index, cp, move);
  } else {
    // Without the chooser the move still has to be made.
    SendConfirmedMoveToServer(index, "QUEEN");
  }
}

void InnerGame_Network::PromptChanged(const model::Text& promptID) {
  // The chooser is told of each new prompt, since the move index it was given belongs to the
  // prompt it was opened for.
  if (auto* chooser = toolkit::UIScreenManager::TryFind<PawnPromotion>()) chooser->OnPrompt(promptID);
}

void InnerGame_Network::ShowGameEnd(std::int32_t state, const Rewards& rewards) {
  if (auto* result = toolkit::UIScreenManager::Get<GameEndScreen>()) result->ShowGameEnd(state, rewards);
}

void InnerGame_Network::AddRewards(const Rewards& rewards) {
  if (auto* result = toolkit::UIScreenManager::Get<GameEndScreen>()) result->AddRewards(rewards);
}

void InnerGame_Network::RewardsNotCredited(const std::string& status) {
  platform::Log::Error("InnerGame_Network - the coins could not be credited: " + platform::OutsideText::Of(status));
  if (auto* result = toolkit::UIScreenManager::Get<GameEndScreen>()) result->RewardsNotCredited(status);
}

void InnerGame_Network::PresetBoard(model::Match& match) {
  using Type = model::Piece::PieceType;
  struct Placed {
    bool white;
    Type type;
    std::int32_t x, y;
  };
  // A fixed position of seven pieces: White has just the king on (2,4), and Black has a king, a
  // queen, a bishop, a knight and two pawns.
  static constexpr Placed kPieces[] = {{true, Type::KING, 2, 4},    {false, Type::KING, 3, 7},
                                       {false, Type::PAWN, 1, 6},   {false, Type::PAWN, 2, 6},
                                       {false, Type::KNIGHT, 2, 5}, {false, Type::BISHOP, 4, 5},
                                       {false, Type::QUEEN, 4, 4}};
  model::Board board(BoardSize, std::vector<model::Ref<model::Piece>>(BoardSize));
  for (const Placed& p : kPieces) {
    // The coordinates are stored twice, as the place in the board and inside the piece. They must
    // agree, because VerifyBoard reads the ones inside the piece.
    board[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)] = std::make_shared<model::Piece>(p.white, p.type, p.x, p.y);
  }
  match.matchBoard = std::move(board);
}

}  // namespace match
