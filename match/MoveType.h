#pragma once

namespace match {

// Check: a move that would take the enemy king.
enum class MoveType { Setup = 0, Normal = 1, Eat = 2, Castle = 3, Check = 4, EnPassant = 5, Promotion = 6 };

}  // namespace match
