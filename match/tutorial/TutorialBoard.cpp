/*
 * Loads the piece sets for both sides, hands them to the match and then drives a lesson slide by
 * slide. OnStart starts the loading routine, which reaches BeginTutorial only when the pieces and
 * the match are there; a failure is logged and leaves the lesson unstarted. From then on
 * RequestMove filters moves through Allows, has the match execute an accepted one and starts
 * NextSlide, which waits and advances. MoveCompleted turns further moves away after an accepted
 * one.
 */
#include "match/tutorial/TutorialBoard.h"

#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/MoveInterface.h"
#include "match/PossibleDestinationManager.h"
#include "match/tutorial/TutorialMoveIndicator.h"
#include "match/tutorial/TutorialSequence.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "toolkit/content/ModManager.h"

namespace match {

void TutorialBoard::OnStart() { StartRoutine(ChessPieceSets_Load(ChessMatch::kDefaultPieceSet, ChessMatch::kDefaultPieceSet)); }

// The names are taken by value because the coroutine still reads them after its first wait, when a
// caller's temporaries would be gone.
platform::Routine TutorialBoard::ChessPieceSets_Load(std::string whiteplayerskin, std::string blackplayerskin) {
  // Opened first of all scenes, the board waits for the game's catalogue to be read.
  while (!toolkit::ModManager::DefaultSettled()) co_await platform::NextFrame{};
  std::vector<platform::ContentLocation> locations;
  std::string names;
  for (const std::string& skin : {whiteplayerskin, blackplayerskin}) {
    auto location = toolkit::ModManager::GetAssetLocation(toolkit::ChessPieceSetBundle::kKeyPrefix + skin);
    if (!location) {
      platform::Log::Error("TutorialBoard: no piece set " + skin + "; the lesson does not begin");
      co_return;
    }
    names += " " + location->key;
    locations.push_back(*location);
  }
  platform::Log::Info("LOADING PIECES" + names);
  platform::ContentSystem* content = toolkit::ModManager::Content();
  if (content == nullptr) {
    platform::Log::Error("TutorialBoard: no content to load the pieces from; the lesson does not begin");
    co_return;
  }
  // The load callback may run after the board is destroyed, so it holds a Ref and checks it
  // instead of capturing this.
  platform::Ref<TutorialBoard> self(this);
  ChessPiecesHandle = content->LoadAssetsAsync(locations, [self](const platform::ContentHandle::Item& item) {
    TutorialBoard* board = self.get();
    // The type is compared first because static_pointer_cast checks nothing itself.
    if (board != nullptr && item.type == typeid(toolkit::ChessPieceSetBundle) && item.value != nullptr) {
      board->OnDependenciesLoaded(*std::static_pointer_cast<toolkit::ChessPieceSetBundle>(item.value));
    }
  });
  while (ChessPiecesHandle.valid() && !ChessPiecesHandle.isDone()) co_await platform::NextFrame{};
  const auto results = ChessPiecesHandle.Results<toolkit::ChessPieceSetBundle>();
  if (!ChessPiecesHandle.valid() || !ChessPiecesHandle.succeeded() || results.empty()) {
    platform::Log::Error("TutorialBoard: the pieces did not load (" + ChessPiecesHandle.status().message() +
                         "); the lesson does not begin");
    co_return;
  }
  co_await platform::WaitForSeconds{0.1f};
  // With a single result, i = 1 fails the test 1 < 1 and takes results[0], so both sides share one
  // set.
  for (std::size_t i = 0; i < ChessPieceSets.size(); ++i) ChessPieceSets[i] = results[i < results.size() ? i : 0];
  platform::Log::Info("PIECES LOADED");
  ChessMatch* match = ChessMatch::Instance();
  if (match == nullptr) {
    platform::Log::Error("TutorialBoard: no match to dress the pieces; the lesson does not begin");
    co_return;
  }
  match->ChessPieceSets = ChessPieceSets;
  // The match takes over the handle along with the sets, so the board must not rely on its own
  // handle after this move.
  match->ChessPiecesHandle = std::move(ChessPiecesHandle);
  ChessPieceSets = {};
  if (ChessBoard* board = ChessBoard::Instance()) board->SetBoardDirectionFacing(true);
  BeginTutorial();
}

void TutorialBoard::BeginTutorial() {
  if (CurrentTutorial.get() == nullptr) {
    auto sequences = gameObject().GetComponentsInChildren<TutorialSequence>(true);
    if (!sequences.empty()) CurrentTutorial = sequences.front();
  }
  if (TutorialSequence* lesson = CurrentTutorial.get()) {
    lesson->ShowSlide(0);
  } else {
    platform::Log::Error("TutorialBoard: no lesson below the board");
  }
}

// Without a lesson no square is allowed. Only the target square counts: whichever piece moves onto
// it passes.
bool TutorialBoard::Allows(Square square) const {
  const TutorialSequence* lesson = CurrentTutorial.get();
  if (lesson == nullptr) return false;
  // An indicator that never started has no square of its own yet.
  for (const auto& ref : lesson->AllowedMoves) {
    const TutorialMoveIndicator* indicator = ref.get();
    if (indicator != nullptr && indicator->Started() && indicator->gameObject().activeInHierarchy() &&
        indicator->GridPosition == square) {
      return true;
    }
  }
  return false;
}

void TutorialBoard::RequestMove(ChessPiece* cp, const Move& move, ChessPiece* target) {
  if (MoveCompleted) {
    platform::Log::Info("TutorialBoard: a move is played already; the next slide comes first");
    return;
  }
  // A refused move returns before the selection and the markers are cleared, so the player can
  // pick another target at once.
  if (!Allows(move.TargetPosition)) {
    platform::Log::Info("Disallowed move");
    return;
  }
  // The tap input names the piece on the tapped square; a castle moves its rook too.
  ChessPiece* other = move.Type == MoveType::Castle && target == nullptr ? move.Target.get() : target;
  if (ChessMatch* match = ChessMatch::Instance()) match->ExecuteMove(cp, move, other);
  if (MoveInterface* input = MoveInterface::Instance()) input->SetSelectedPiece(nullptr, true);
  if (PossibleDestinationManager* markers = PossibleDestinationManager::Instance()) markers->HidePossibleDestinations();
  // Set before the routine begins its wait, so a second move in those seconds is turned away at
  // the top.
  MoveCompleted = true;
  StartRoutine(NextSlide());
}

platform::Routine TutorialBoard::NextSlide() {
  co_await platform::WaitForSeconds{kNextSlideSeconds};
  // The lesson is looked up after the wait, as it may be gone by then; from slide 0 this shows
  // slide 1.
  if (TutorialSequence* lesson = CurrentTutorial.get()) lesson->ShowSlide(lesson->CurrentSlide + 1);
}

}  // namespace match
