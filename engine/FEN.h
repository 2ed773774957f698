#pragma once

#include <string>
#include <string_view>

namespace engine {

class Board;

// Reading and writing positions as FEN text.
struct FEN {
  static constexpr std::string_view Default = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

  // Reads FEN into a board whose position fields are still zero. Lenient by design:
  // unknown characters count as one empty square, missing fields keep their defaults
  // (black to move, no rights, no en passant square), squares past 64 are ignored.
  // Castling rights without their king and rook at home, and an en passant square
  // that no double push can have made, are dropped: making such a move would leave
  // the board in a state that undo cannot restore.
  static void BoardFromFen(Board& board, std::string_view FeN);

  // A FEN-like text of the board: placement, side, castling letters, en passant square.
  static std::string FenFromBoard(const Board& board);
};

}  // namespace engine
