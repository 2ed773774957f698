/*
 * Runs the board as a loop between taps and turns: the start routine loads the art, places the
 * pieces and opens the first turn, and an accepted move is executed and opens the other colour's
 * turn. The turn is kept in the ChessMatch's CurrentTurnPlayer, which PromptMove writes and
 * RequestMove reads back.
 */
#include "match/InnerGame_Standalone.h"

#include <array>

#include "match/ChessAIModule.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/MoveCalculator.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"

namespace match {

void InnerGame_Standalone::OnStart() {
  if (ChessAIModule* ai = ChessAIModule::Instance()) ai->Initialize();
  StartRoutine(Response_StartMatch(nullptr));
}

void InnerGame_Standalone::DisplayNetworkType() { platform::Log::Warning("USING STANDALONE"); }

platform::Routine InnerGame_Standalone::Response_StartMatch(model::Ref<model::Match> /*match*/) {
  // This writes the shared option itself, so the override skin stays selected after this routine
  // ends.
  if (Override_ApplyOverride) net::OuterGameOptions::SelectedSkinName = Override_ChessPieceSkin;
  const std::string set = net::OuterGameOptions::SelectedSkinName;
  if (ChessMatch* chessMatch = ChessMatch::Live()) {
    co_await chessMatch->ChessPieceSets_Load(net::OuterGameOptions::SelectedBoardName, set, set);
  }
  // Looked up again because the match can go away while the load is suspended; the pointer from
  // before the co_await must not be reused.
  ChessMatch* chessMatch = ChessMatch::Live();
  ChessBoard* board = ChessBoard::Instance();
  if (chessMatch == nullptr || board == nullptr) co_return;
  // False only when the override is on and Override_IAmWhite is off.
  board->SetBoardDirectionFacing(!(Override_ApplyOverride && !Override_IAmWhite));
  constexpr std::array<ChessPieceTypes, BoardSize> kBackRank{
      ChessPieceTypes::ROOK, ChessPieceTypes::KNIGHT, ChessPieceTypes::BISHOP, ChessPieceTypes::QUEEN,
      ChessPieceTypes::KING, ChessPieceTypes::BISHOP, ChessPieceTypes::KNIGHT, ChessPieceTypes::ROOK};
  // At x = 3 this puts queens on {3, 0} and {3, 7}, with pawns on {3, 1} and {3, 6}.
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    chessMatch->CreateChessPiece(ChessPieceTypes::PAWN, true, {x, 1});
    chessMatch->CreateChessPiece(ChessPieceTypes::PAWN, false, {x, 6});
    chessMatch->CreateChessPiece(kBackRank[static_cast<std::size_t>(x)], true, {x, 0});
    chessMatch->CreateChessPiece(kBackRank[static_cast<std::size_t>(x)], false, {x, 7});
  }
  chessMatch->FadeOutProgressBar();
  PromptMove(true);
}

void InnerGame_Standalone::PromptMove(bool activeplayer) {
  ChessMatch* chessMatch = ChessMatch::Live();
  if (chessMatch == nullptr) return;
  chessMatch->CurrentTurnPlayer = activeplayer;
  if (!activeplayer) {
    if (ChessAIModule* ai = ChessAIModule::Instance()) ai->DecideMove();
  }
  MoveCalculator::StartTurn_CalculateAndCacheAllPossibleMoves();
}

bool InnerGame_Standalone::RequestMove(ChessPiece* cp, const Move& move, ChessPiece* target) {
  ChessMatch* chessMatch = ChessMatch::Live();
  // A refusal returns before anything changes, so the same colour stays to move.
  if (cp == nullptr || chessMatch == nullptr || !MoveCalculator::CheckIfMoveIsLegal(*cp, move)) return false;
  // The move input drops its selection on true.
  const bool mover = chessMatch->CurrentTurnPlayer;
  chessMatch->ExecuteMove(cp, move, target);
  PromptMove(!mover);
  return true;
}

}  // namespace match
