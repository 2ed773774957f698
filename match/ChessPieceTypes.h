#pragma once
// Piece types as the piece sets and the position string number them.
#include <optional>
#include <string_view>
#include <utility>

namespace match {

enum class ChessPieceTypes { NOPIECETYPE = 0, PAWN = 1, KNIGHT = 2, BISHOP = 3, ROOK = 4, QUEEN = 5, KING = 6 };

// The type of a match record's piece type name ("PAWN" .. "KING"); none for any other.
constexpr std::optional<ChessPieceTypes> ChessPieceTypeNamed(std::string_view name) {
  constexpr std::pair<std::string_view, ChessPieceTypes> kNames[] = {
      {"PAWN", ChessPieceTypes::PAWN}, {"KNIGHT", ChessPieceTypes::KNIGHT}, {"BISHOP", ChessPieceTypes::BISHOP},
      {"ROOK", ChessPieceTypes::ROOK}, {"QUEEN", ChessPieceTypes::QUEEN},   {"KING", ChessPieceTypes::KING}};
  for (const auto& [text, type] : kNames) {
    if (name == text) return type;
  }
  return std::nullopt;
}

}  // namespace match
