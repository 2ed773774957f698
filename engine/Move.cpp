/*
 * Spells squares and moves as lower-case coordinates, so 52 becomes e2; None (64) would wrap to
 * a8.
 */
#include "engine/Move.h"

namespace engine {

std::string Move::SquareName(int sq) {
  std::string name(2, ' ');
  name[0] = static_cast<char>('a' + (sq & 7));
  name[1] = static_cast<char>('8' - ((sq >> 3) & 7));
  return name;
}

std::string Move::PrintMove(int m) { return SquareName(GetFrom(m)) + SquareName(GetTo(m)); }

}  // namespace engine
