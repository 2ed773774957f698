/*
 * Turns squares and moves into short text and back, so expectations compare strings; x counts from
 * 'a', y from '1', and lists keep their order.
 */
#pragma once
// Square and move names ("e2", "e2e4") for readable expectations.
#include <string>
#include <vector>

#include "match/rules/RuleMove.h"

namespace match::test {

inline std::string SquareName(match::RuleSquare s) {
  return std::string{static_cast<char>('a' + s.x), static_cast<char>('1' + s.y)};
}

// Needs at least two characters and checks no range: "e2" gives x = 4, y = 1.
inline match::RuleSquare At(const char* name) { return {name[0] - 'a', name[1] - '1'}; }

inline std::string MoveName(const match::RuleMove& m) { return SquareName(m.from) + SquareName(m.to); }

inline std::vector<std::string> MoveNames(const std::vector<match::RuleMove>& moves) {
  std::vector<std::string> out;
  for (const auto& m : moves) out.push_back(MoveName(m));
  return out;
}

inline std::vector<std::string> SquareNames(const std::vector<match::RuleSquare>& squares) {
  std::vector<std::string> out;
  for (auto s : squares) out.push_back(SquareName(s));
  return out;
}

}  // namespace match::test
