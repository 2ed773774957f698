#pragma once
// MoveCalculator: the moves of the live 3D pieces from direction tables, the
// capture of a king typed as Check, the legality trial that refuses a move
// leaving the own king attacked (showing the threat), and the check display.
#include <array>
#include <optional>
#include <vector>
#include "match/Move.h"
#include "match/Square.h"

namespace match {

class ChessPiece;

class MoveCalculator {
 public:
  // Squares, not pieces: the check may outlive the scene whose pieces it named.
  struct CheckState {
    Square attacker;
    Square king;
  };
  static inline std::optional<CheckState> ActivePlayerKingIsInCheck;
  // How long the check display's threat particles last.
  static constexpr float kCheckDisplaySeconds = 1.0f;

  static inline const std::array<Square, 8> EightDirections{
      {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
  static inline const std::array<Square, 4> BishopDirections{{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
  static inline const std::array<Square, 4> RookDirections{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
  static inline const std::array<Square, 8> KnightDirections{
      {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};

  static void ResetCheckState() { ActivePlayerKingIsInCheck.reset(); }

  static std::vector<Move> CalculateMovesForSinglePiece(ChessPiece& cp);
  static std::optional<Move> StartTurn_CalculateAndCacheAllPossibleMoves();
  // The one writer of the pieces' move lists: every live piece's list becomes the moves
  // of `moves` it owns, in order (the calculator's at the start of a turn where it is
  // the rule set, the prompt's where the server or the referee judges).
  static void ReplaceMoveLists(const std::vector<Move>& moves);
  static bool CheckIfMoveIsLegal(ChessPiece& piece, const Move& move);
  static std::optional<Move> CheckLegal_CalculateAllEnemyMoves(const ChessPiece* ignore);
  static std::optional<Move> DetectIfKingIsInCheck(const ChessPiece* ignore = nullptr);
  static std::optional<Move> CheckIfKingIsInCheck(const std::vector<Move>& moves);
  static std::optional<Move> GetMoveByPosition(const std::vector<Move>& moves, Square pos);
  static void AnimateKingCheck(const Move& checkedpair);

 private:
  static std::vector<Move> MovesOf(ChessPiece& cp, bool withCastling);
  static void CalculatePawnMoves(ChessPiece& pawn, std::vector<Move>& list);
  static void CalculateKingCastling(ChessPiece& king, std::vector<Move>& list);
  static void CreateMove(ChessPiece& cp, MoveType type, Square pos, std::vector<Move>& list, ChessPiece* target);
  static bool TryAddPosition(ChessPiece& cp, Square offset, std::vector<Move>& list);
  static void TryAddSlide(ChessPiece& cp, Square direction, std::vector<Move>& list);
  static bool IsAttacked(const ChessPiece& king);
};

}  // namespace match
