#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Board;

// Position-hash keys. Every key is non-negative, so every hash is too.
struct Zobrist {
  static inline std::int64_t Pieces[64][13];
  static inline std::int64_t CastleRights[16];
  static inline std::int64_t SideToPlay[2];
  static inline std::int64_t EPSquares[64];

  // Draws every key from one generator seeded with 700, in a fixed order. Runs once per
  // process however often it is called: the keys are the same every time, and a search
  // still running on another thread must never see them change.
  static void Init();

  // One key: 8 bytes of the generator with the sign bit cleared.
  static std::int64_t NextInt64(std::mt19937_64& rnd);

  // Full hash of a board: piece keys of all 64 squares (empty ones included), the side
  // to move and the en passant square. Castling rights are not part of it.
  static std::int64_t GetHashPosition(const Board& board);
};

}  // namespace engine
