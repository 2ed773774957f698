#pragma once
// What the match tests read of the game's own content: the source tree's content
// folder and the opening as the server's match record gives it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "model/Piece.h"

namespace match {

inline std::filesystem::path SourceContent() {
  const char* source = std::getenv("CHESS_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

inline model::Board OpeningRecord() {
  model::Board board(8, std::vector<model::Ref<model::Piece>>(8));
  using Type = model::Piece::PieceType;
  const Type back[] = {Type::ROOK, Type::KNIGHT, Type::BISHOP, Type::QUEEN, Type::KING, Type::BISHOP, Type::KNIGHT, Type::ROOK};
  for (int x = 0; x < 8; ++x) {
    const auto ux = static_cast<std::size_t>(x);
    board[ux][0] = std::make_shared<model::Piece>(true, back[x], x, 0);
    board[ux][1] = std::make_shared<model::Piece>(true, Type::PAWN, x, 1);
    board[ux][6] = std::make_shared<model::Piece>(false, Type::PAWN, x, 6);
    board[ux][7] = std::make_shared<model::Piece>(false, back[x], x, 7);
  }
  return board;
}

}  // namespace match
