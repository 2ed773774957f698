#pragma once
// ChessMatch: the match scene's singleton holding the 3D match state: whose turn
// it is, the local colour, the board direction, the live pieces and the moves
// played. It creates pieces, finds them by square and plays moves on the board.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "match/ChessPieceTypes.h"
#include "match/Move.h"
#include "match/Square.h"
#include "model/Piece.h"
#include "platform/content/ContentHandle.h"
#include "platform/content/Texture.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadHandle.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "toolkit/MonoSingleton.h"
#include "toolkit/content/ChessPieceSetBundle.h"
#include "toolkit/widgets/ProgressBar.h"
#include "toolkit/widgets/SpinLock.h"

namespace match {

class ChessPiece;

class ChessMatch : public toolkit::MonoSingleton<ChessMatch> {
 public:
  bool CurrentTurnPlayer = true;  // true = white to move
  bool MyPlayerIdentity = true;
  bool BoardDirection_WhiteAtBottom = false;
  bool ControlBothSides = false;
  std::vector<Move> movesHistory;
  toolkit::SpinLock StartGameSpinLock;
  std::vector<std::shared_ptr<const platform::Sprite>> ChessLegendSprites;  // PAWN first
  platform::Ref<platform::GameObject> ParticleEffect_EatPiece;
  platform::Ref<platform::GameObject> ParticleEffect_CheckThreat;
  platform::Ref<platform::GameObject> ParticleEffect_PromotePawn;
  platform::Ref<platform::GameObject> ChessPiecePrefab;
  std::vector<platform::Ref<ChessPiece>> ChessPieceList;
  // The loading bar; its object carries the canvas group that fades it.
  platform::Ref<toolkit::ProgressBar> ProgressBar;
  // Slot 0 dresses the black pieces, slot 1 the white ones.
  std::array<std::shared_ptr<toolkit::ChessPieceSetBundle>, 2> ChessPieceSets;
  platform::LoadHandle ChessBoardHandle;
  platform::ContentHandle ChessPiecesHandle;
  // Leaves the table when the match cannot be shown (the match flow sets it).
  std::function<void()> LeaveTable;

  static constexpr const char* kDefaultBoard = "Forest";
  static constexpr const char* kDefaultPieceSet = "Persian";

  // The quiet lookup for pieces, which may outlive the match at scene teardown.
  static ChessMatch* Live() { return live_.get(); }

  // A move animation runs. Counted, since a castle runs two at once.
  bool HasAnimatingPiece() const { return animatingPieces_ > 0; }
  void AnimationStarted() { ++animatingPieces_; }
  void AnimationEnded();
  // The board set-up drops whatever was counted.
  void ClearAnimatingPieces() { animatingPieces_ = 0; }
  // The last move has played out: its animation and the check display after it.
  bool MoveSettled() const { return !HasAnimatingPiece() && showingMoveEnds_ == 0; }

  // The match entry: a running match resumed, a local match against the engine,
  // or a join request sent to the server.
  platform::Routine EnterGame();

  std::optional<Move> LatestMove() const;
  void SetCurrentPlayer(bool currentturn) { CurrentTurnPlayer = currentturn; }
  void ExecuteMove(ChessPiece* cp, Move move, ChessPiece* target);
  // Once the move's animation has ended, the check display when a king is in check.
  platform::Routine WaitAfterEndOfMove();
  ChessPiece* CreateChessPiece(ChessPieceTypes type, bool color, Square gridPos);
  ChessPiece* GetPieceByPosition(Square gridPosition) const;
  virtual void ResetPieces();
  void ResetBoard() { ResetPieces(); }

  // Replaces the pieces by those of a match record. Entries off the board, on a
  // square taken already or of no known type are logged and left out.
  // Loads the board scene (added to the open scenes) and the two piece sets; an
  // unknown board falls back to "Forest", a set that cannot load to "Persian".
  platform::Routine ChessPieceSets_Load(std::string boardName, std::string firstSet, std::string secondSet);
  // Whether the last ChessPieceSets_Load ended with a board and both sets.
  bool TableSetUp() const { return tableSetUp_; }
  // Each piece set as the content load brings it.
  void OnDependenciesLoaded(const toolkit::ChessPieceSetBundle& obj);
  // Fades the loading bar out over 1 s; its object ends inactive.
  void FadeOutProgressBar();

  void SetUpFromRecord(const model::Board& board);
  // Whether the record the board was last set up from shows the piece on `square`
  // unmoved; true when no record was given (a board set up piece by piece).
  bool RecordSaysUnmoved(Square square) const;

  // Takes a piece out of the square lookups while a trial runs, and puts it back.
  void Withhold(ChessPiece& piece);
  void Restore();

  void PreInit() override;
  // Runs the match entry only; the start-up stages come from the scene's passes.
  void OnStart() override;
  void OnDestroy() override;

 private:
  static inline platform::Ref<ChessMatch> live_;
  void ShowProgressBar();
  void ShowProgress(float progress);
  platform::Routine LoadBoardScene(std::string name);
  platform::Routine LoadPieceSets(std::string first, std::string second);
  void FailTableSetUp(const char* why);
  static void LogFallback(const std::string& what, const std::string& fallback, const platform::Status& status);
  bool TakeLoadedSets();
  void FinishTableSetUp();

  int animatingPieces_ = 0;
  int showingMoveEnds_ = 0;  // WaitAfterEndOfMove routines not yet over
  bool tableSetUp_ = false;
  std::optional<model::Board> record_;
  platform::Ref<ChessPiece> withheld_;
  std::size_t withheldIndex_ = 0;
};

}  // namespace match
