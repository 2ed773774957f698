/*
 * Enters a match, loads its table and keeps the list of pieces in step with the moves played.
 * EnterGame resumes a match or asks for one, and ChessPieceSets_Load brings the board scene and
 * piece sets, falling back to defaults before giving up. SetUpFromRecord fills the board and
 * ExecuteMove changes it. ChessPieceList is the shared state behind the square lookups, while two
 * counters, one for animations and one for end-of-move displays, tell when a move has settled.
 * Several routines outlast a frame, so they hold the match through a Ref and test it after
 * waiting.
 */
#include "match/ChessMatch.h"

#include <algorithm>
#include <exception>
#include <string>

#include "match/ChessBoard.h"
#include "match/ChessPiece.h"
#include "match/MatchFlow.h"
#include "match/MoveCalculator.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "toolkit/TweenPresets.h"
#include "toolkit/content/ModManager.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/util/CameraControl.h"
#include "toolkit/util/Cleanbox.h"

namespace match {
namespace {

// Appended, not prefixed: g++ 12 in Release warns falsely of an overlap in "(" + text.
std::string SquareText(Square s) {
  std::string text = "(";
  text += std::to_string(s.x);
  text += ", ";
  text += std::to_string(s.y);
  text += ")";
  return text;
}

}  // namespace

void ChessMatch::PreInit() {
  live_ = this;
  // A check found in an earlier scene names squares of a board that is gone.
  MoveCalculator::ResetCheckState();
  SingletonOver::PreInit();
}

void ChessMatch::OnStart() { StartRoutine(EnterGame()); }

platform::Routine ChessMatch::EnterGame() {
  // The flow, the model and the network are looked up after this wait, so they are the ones
  // present when the match really starts.
  co_await StartGameSpinLock;
  MatchFlow* flow = MatchFlow::Current();
  if (flow == nullptr) {
    platform::Log::Error("NO INNER GAME NETWORK");
    co_return;
  }
  flow->DisplayNetworkType();
  net::GameClientModel* clientModel = net::GameClientModel::Instance();
  if (clientModel == nullptr) {
    platform::Log::Error("GameClientModel is null");
    co_return;
  }
  net::NetworkController* network = net::NetworkController::Instance();
  // The order sets the priority: a running match wins over a cached table request, that over a
  // cached friend request, and with none of them a NORMAL table is asked for. A BOT request stays
  // local and needs no network; the other requests are skipped when there is no controller.
  if (clientModel->match()) {
    StartRoutine(flow->Response_StartMatch(clientModel->match()));
  } else if (const auto& join = clientModel->cachedRequestJoinTable()) {
    if (join->requestLobbyType == model::Lobby::LobbyType::BOT) {
      flow->InitAIMatch(join->requestColour, 1);
    } else if (network != nullptr) {
      network->_RequestJoinTable(join);
    }
  } else if (const auto& friendJoin = clientModel->cachedRequestJoinFriendTable()) {
    if (network != nullptr) network->_RequestJoinFriendTable(friendJoin);
  } else {
    platform::Log::Info("InnerGame_Network - requesting to join table - lobbyType: NORMAL lobbyNum: 1");
    if (network != nullptr) network->_RequestJoinTable(model::Lobby::LobbyType::NORMAL, 1);
  }
}

void ChessMatch::OnDestroy() {
  platform::Log::Info("Chess Match Unloaded");
  ResetPieces();
}

void ChessMatch::AnimationEnded() {
  // Stops at zero because ClearAnimatingPieces may have dropped an animation that still reports
  // its end. At -1 the next start would only reach 0, and HasAnimatingPiece would miss it.
  if (animatingPieces_ > 0) --animatingPieces_;
}

std::optional<Move> ChessMatch::LatestMove() const {
  if (movesHistory.empty()) return std::nullopt;
  return movesHistory.back();
}

ChessPiece* ChessMatch::GetPieceByPosition(Square gridPosition) const {
  // A plain scan of the list, so a withheld or captured piece is not found even while its object
  // still exists. Refs whose piece is gone are skipped.
  for (const auto& ref : ChessPieceList) {
    ChessPiece* piece = ref.get();
    if (piece != nullptr && piece->GridPosition == gridPosition) return piece;
  }
  return nullptr;
}

// Returns null on failure, with the reason logged. Nothing here adds the copy to ChessPieceList,
// though SetUpFromRecord finds squares already taken through that list.
ChessPiece* ChessMatch::CreateChessPiece(ChessPieceTypes type, bool color, Square gridPos) {
  try {
    if (!ChessPiecePrefab) throw std::runtime_error("no piece template");
    platform::GameObject& copy = runtime().Instantiate(*ChessPiecePrefab);
    copy.SetActive(true);  // the template may be kept inactive in the scene
    ChessPiece* piece = copy.GetComponent<ChessPiece>();
    if (piece == nullptr) {
      runtime().Destroy(copy);
      throw std::runtime_error("the piece template has no ChessPiece");
    }
    piece->Init(type, color, gridPos);
    return piece;
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("Could not create a chess piece: ") + e.what());
    return nullptr;
  }
}

void ChessMatch::ResetPieces() {
  for (const auto& ref : ChessPieceList) {
    if (ChessPiece* piece = ref.get()) runtime().Destroy(piece->gameObject());
  }
  // Emptied in the same call, so lookups do not depend on when the destroyed objects really go.
  ChessPieceList.clear();
}

void ChessMatch::SetUpFromRecord(const model::Board& board) {
  ResetPieces();
  // Pieces destroyed in mid-animation may not report its end, and a count left over would keep
  // MoveSettled false.
  ClearAnimatingPieces();
  // Kept for RecordSaysUnmoved and for the rebuild in ExecuteMove.
  record_ = board;
  bool kings[2] = {false, false};
  for (const auto& file : board) {
    for (const auto& entry : file) {
      if (!entry) continue;
      const Square square{entry->pieceX, entry->pieceY};
      const auto type = ChessPieceTypeNamed(entry->pieceType.value_or(""));
      // The checks run in this order and creation comes last, so a bad entry costs only itself. Of
      // two entries on one square the first stays.
      if (!square.isWithinBounds()) {
        platform::Log::Error("Match record: a piece off the board at " + SquareText(square));
      } else if (!type) {
        platform::Log::Error("Match record: unknown piece type '" + entry->pieceType.value_or("") + "' at " + SquareText(square));
      } else if (GetPieceByPosition(square) != nullptr) {
        platform::Log::Error("Match record: a second piece on " + SquareText(square));
      } else if (ChessPiece* piece = CreateChessPiece(*type, entry->pieceWhite, square)) {
        piece->HasMoved = entry->pieceMovesMade > 0;
        if (*type == ChessPieceTypes::KING) kings[entry->pieceWhite ? 1 : 0] = true;
      }
    }
  }
  // A missing king is reported only; the pieces already placed stay on the board.
  if (!kings[1]) platform::Log::Error("Match record: no white king");
  if (!kings[0]) platform::Log::Error("Match record: no black king");
}

// ExecuteMove does not touch record_, so this speaks of the position at set-up, not after later
// moves. A square that the record shows empty gives false.
bool ChessMatch::RecordSaysUnmoved(Square square) const {
  if (!record_) return true;
  for (const auto& file : *record_) {
    for (const auto& entry : file) {
      if (entry && entry->pieceX == square.x && entry->pieceY == square.y) return entry->pieceMovesMade == 0;
    }
  }
  return false;
}

// There is one slot, so each Withhold needs its Restore before the next, or the first piece is
// lost from the list. A piece that is not listed changes nothing.
void ChessMatch::Withhold(ChessPiece& piece) {
  const auto at = std::find(ChessPieceList.begin(), ChessPieceList.end(), platform::Ref<ChessPiece>(piece));
  if (at == ChessPieceList.end()) return;
  withheldIndex_ = static_cast<std::size_t>(at - ChessPieceList.begin());
  withheld_ = piece;
  ChessPieceList.erase(at);
}

void ChessMatch::Restore() {
  if (!withheld_) return;
  // Goes back to its old index, which keeps the list's order. The index is capped if the list
  // shrank meanwhile: 5 in a list of 3 becomes 3, the end.
  ChessPieceList.insert(ChessPieceList.begin() + static_cast<std::ptrdiff_t>(std::min(withheldIndex_, ChessPieceList.size())),
                        withheld_);
  withheld_.reset();
}

void ChessMatch::ExecuteMove(ChessPiece* cp, Move move, ChessPiece* target) {
  if (cp == nullptr) {
    // Playing on would leave the board out of step with the match: build it again.
    platform::Log::Error("ExecuteMove: no piece stands on " + SquareText(move.OwnerPosition) +
                         "; setting the board up from the match record");
    if (record_) {
      // A copy, because SetUpFromRecord assigns to record_ and its argument would otherwise refer
      // to that same object.
      const model::Board board = *record_;
      SetUpFromRecord(board);
    }
    return;
  }
  // The piece's own square replaces the one the caller gave, and is read before SetPosition is
  // called, so the history holds the square it left.
  move.OwnerPosition = cp->GridPosition;
  move.Owner = cp;
  move.Target = target;
  movesHistory.push_back(move);
  const bool captures = target != nullptr && (move.Type == MoveType::Eat || move.Type == MoveType::EnPassant);
  // Taken off the list before the mover is sent to its square, so lookups no longer find it. The
  // object is not destroyed here but handed to SetPosition below.
  if (captures) std::erase(ChessPieceList, platform::Ref<ChessPiece>(target));
  if (move.Type == MoveType::Castle && target != nullptr) {
    // The rook lands beside the king's destination, on the inner side. King to x 6 with the rook
    // at 7: step -1, rook to 5. King to x 2 with the rook at 0: step 1, rook to 3.
    const int step = target->GridPosition.x >= move.TargetPosition.x ? -1 : 1;
    target->SetPosition(move.TargetPosition.offset(step, 0), MoveType::Castle, true, nullptr, true);
  }
  cp->Raised = false;
  const bool jump = cp->Type == ChessPieceTypes::KNIGHT || move.Type == MoveType::Castle;
  cp->SetPosition(move.TargetPosition, move.Type, true, target, jump);
}

platform::Routine ChessMatch::WaitAfterEndOfMove() {
  // Counted until the display is over, also when the routine is stopped on the way.
  struct Showing {
    platform::Ref<ChessMatch> match;
    explicit Showing(ChessMatch& m) : match(&m) { ++m.showingMoveEnds_; }
    ~Showing() {
      // The routine can outlast the match, so the counter is reached through the Ref.
      if (ChessMatch* m = match.get()) --m->showingMoveEnds_;
    }
  } showing(*this);
  platform::Ref<ChessMatch> self(this);
  // Checked every frame: the check shows as the move's animation ends, not later.
  auto animating = [self] { return self && self->HasAnimatingPiece(); };
  co_await platform::WaitWhile{animating};
  // The wait also ends when the match is destroyed, and no member may be used then.
  if (!self) co_return;
  if (auto check = MoveCalculator::DetectIfKingIsInCheck()) {
    MoveCalculator::AnimateKingCheck(*check);
    // The Showing guard lives through this pause, so MoveSettled stays false until the check
    // display is over.
    co_await platform::WaitForSeconds{MoveCalculator::kCheckDisplaySeconds};
  }
}

platform::Routine ChessMatch::LoadBoardScene(std::string name) {
  platform::Log::Info("LOADING BOARD: " + name);
  ChessBoardHandle = runtime().LoadSceneAsync(name, platform::LoadSceneMode::Additive);
  // Built, but shown only once the pieces are there too.
  ChessBoardHandle.SetAllowSceneActivation(false);
  // Activation is held back, so 0.9 is enough here; the wait for isDone alone comes after
  // ChessPieceSets_Load allows activation.
  while (!ChessBoardHandle.isDone() && ChessBoardHandle.progress() < 0.9f) {
    ShowProgress(ChessBoardHandle.progress());
    co_await platform::NextFrame{};
  }
}

platform::Routine ChessMatch::LoadPieceSets(std::string first, std::string second) {
  std::vector<platform::ContentLocation> locations;
  std::string text;
  for (const std::string* set : {&first, &second}) {
    const std::string& name = *set;
    auto location = toolkit::ModManager::GetAssetLocation(toolkit::ChessPieceSetBundle::kKeyPrefix + name);
    if (!location) {
      // One unknown set fails the whole request before anything loads. The failed handle sends the
      // caller to its fallback.
      ChessPiecesHandle = platform::ContentHandle::Failed(
          platform::Status::Error("CONTENT_NOT_FOUND", "no piece set " + name));
      co_return;
    }
    text += (text.empty() ? "" : " ") + location->key;
    locations.push_back(*location);
  }
  platform::Log::Info("LOADING PIECES " + text);
  platform::ContentSystem* content = toolkit::ModManager::Content();
  if (content == nullptr) {
    ChessPiecesHandle = platform::ContentHandle::Failed(platform::Status::Error("CONTENT_NOT_FOUND", "no content"));
    co_return;
  }
  ShowProgress(0.0f);
  platform::Ref<ChessMatch> self(this);
  // The callback holds a Ref because the load may outlast the match, and it tests the item's type
  // first because the static cast does not check it.
  ChessPiecesHandle = content->LoadAssetsAsync(locations, [self](const platform::ContentHandle::Item& item) {
    ChessMatch* match = self.get();
    if (match != nullptr && item.type == typeid(toolkit::ChessPieceSetBundle) && item.value != nullptr) {
      match->OnDependenciesLoaded(*std::static_pointer_cast<toolkit::ChessPieceSetBundle>(item.value));
    }
  });
  while (ChessPiecesHandle.valid() && !ChessPiecesHandle.isDone()) {
    ShowProgress(ChessPiecesHandle.progress());
    co_await platform::NextFrame{};
  }
}

// tableSetUp_ falls at once and rises again only in FinishTableSetUp, so every early return leaves
// TableSetUp false.
platform::Routine ChessMatch::ChessPieceSets_Load(std::string boardName, std::string firstSet, std::string secondSet) {
  tableSetUp_ = false;
  ShowProgressBar();
  const std::string fallbackBoard = kDefaultBoard;
  // Capitalized before the comparison below: "forest" becomes "Forest", equals the default, and is
  // not tried a second time after failing.
  const std::string board = boardName.empty() ? fallbackBoard : toolkit::Cleanbox::CapitalizeFirstLetter(boardName);
  co_await LoadBoardScene(board);
  if (!ChessBoardHandle.status().ok() && board != fallbackBoard) {
    LogFallback("Board " + board, fallbackBoard, ChessBoardHandle.status());
    co_await LoadBoardScene(fallbackBoard);
  }
  if (!ChessBoardHandle.status().ok()) {
    FailTableSetUp("the board could not be loaded");
    co_return;
  }
  co_await LoadPieceSets(firstSet, secondSet);
  if (!ChessPiecesHandle.succeeded()) {
    const std::string fallbackSet = kDefaultPieceSet;
    LogFallback("Piece sets " + firstSet + " and " + secondSet, fallbackSet, ChessPiecesHandle.status());
    // Released first, because LoadPieceSets overwrites the handle.
    if (ChessPiecesHandle.valid()) ChessPiecesHandle.Release();
    // Both colours change to the default set, even when only one of the requested sets failed.
    co_await LoadPieceSets(fallbackSet, fallbackSet);
  }
  co_await platform::WaitForSeconds{0.1f};
  if (!TakeLoadedSets()) {
    FailTableSetUp("the pieces could not be loaded");
    co_return;
  }
  ChessBoardHandle.SetAllowSceneActivation(true);
  while (!ChessBoardHandle.isDone()) co_await platform::NextFrame{};
  FinishTableSetUp();
}

void ChessMatch::ShowProgressBar() {
  toolkit::ProgressBar* bar = ProgressBar.get();
  if (bar == nullptr) return;
  platform::GameObject& object = bar->gameObject();
  platform::CanvasGroup* group = object.GetComponent<platform::CanvasGroup>();
  // FadeOutProgressBar fades this group and leaves the object inactive, so a repeated load has to
  // restore both the alpha and the active state.
  if (group == nullptr) group = &object.AddComponent<platform::CanvasGroup>();
  group->SetAlpha(1.0f);
  object.SetActive(true);
  bar->SetProgress(0.0f);
}

void ChessMatch::ShowProgress(float progress) {
  if (toolkit::ProgressBar* bar = ProgressBar.get()) bar->SetProgress(progress);
}

void ChessMatch::OnDependenciesLoaded(const toolkit::ChessPieceSetBundle& /*obj*/) {}

void ChessMatch::FadeOutProgressBar() {
  if (toolkit::ProgressBar* bar = ProgressBar.get()) toolkit::TweenPresets::FadeCanvasGroup(bar->gameObject(), 0.0f, 1.0f);
}

void ChessMatch::LogFallback(const std::string& what, const std::string& fallback, const platform::Status& status) {
  platform::Log::Error(what + " could not be loaded (" + status.message() + "); showing " + fallback);
}

// Slots fill in the order of the results. With one result, slot 0 takes it and at i = 1 the test 1
// < 2 copies it to slot 1. A failed or empty load returns false before any slot changes.
bool ChessMatch::TakeLoadedSets() {
  const auto results = ChessPiecesHandle.Results<toolkit::ChessPieceSetBundle>();
  if (!ChessPiecesHandle.succeeded() || results.empty()) return false;
  for (std::size_t i = 0; i < ChessPieceSets.size(); ++i) {
    if (results.size() < i + 1) {
      // A single result dresses both colours.
      for (std::size_t rest = i; rest < ChessPieceSets.size(); ++rest) ChessPieceSets[rest] = results[0];
      break;
    }
    ChessPieceSets[i] = results[i];
  }
  platform::Log::Info("PIECES LOADED");
  platform::Log::Info("ACTIVATING BOARD");
  return true;
}

void ChessMatch::FinishTableSetUp() {
  platform::Log::Info("BOARD ACTIVATED");
  ShowProgress(1.0f);
  platform::GameObject* camera = runtime().Find("Main Camera");
  // Added only when missing, so a repeated set-up does not stack a second control on the camera.
  if (camera != nullptr && camera->GetComponent<toolkit::CameraControl>() == nullptr) {
    camera->AddComponent<toolkit::CameraControl>();
  }
  tableSetUp_ = true;
}

void ChessMatch::FailTableSetUp(const char* why) {
  platform::Log::Error(std::string("The match cannot be shown: ") + why);
  platform::Ref<ChessMatch> self(this);
  // Runs from the popup, perhaps after the match is gone: the popup is closed in any case, the
  // table left only if the match still lives.
  auto leave = [self] {
    toolkit::UIScreenManager::PopScreen();
    ChessMatch* match = self.get();
    if (match != nullptr && match->LeaveTable) match->LeaveTable();
  };
  if (toolkit::GenericPopupScreen* popup = toolkit::UIScreenManager::TryFind<toolkit::GenericPopupScreen>()) {
    popup->SetUp("The match could not be loaded.", leave);
  } else if (LeaveTable) {
    // With no popup to confirm, the table is left at once and no screen is popped.
    LeaveTable();
  }
}

}  // namespace match
