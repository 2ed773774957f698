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
  static std::int64_t NextInt64(std::mt19937_64& rnd) { return KeyFromBits(rnd()); }
  // Clearing the sign bit keeps every key non-negative; an absolute value would not
  // (the smallest 64-bit value has none) and a negative hash gives a negative slot.
  static constexpr std::int64_t KeyFromBits(std::uint64_t bits) {
    return static_cast<std::int64_t>(bits & 0x7FFFFFFFFFFFFFFFULL);
  }

  // Full hash of a board: piece keys of all 64 squares (empty ones included), the side
  // to move and the en passant square. Castling rights are not part of it.
  static std::int64_t GetHashPosition(const Board& board);
};

}  // namespace engine
