#pragma once
// Match records built from a FEN text, for tests and the perft benchmark: seat 0 plays
// white (the own player, "PLAYER"), seat 1 black (the engine, "BOT"). Kings and rooks
// with castling rights have made no move, all others one; an en passant field becomes
// a previous action whose move is the double step.
#include <cstdint>
#include <string>

#include "FenPosition.h"
#include "model/Match.h"

namespace match::test {

struct FenMatch {
  model::Ref<model::Match> match;
  model::Ref<model::MatchPlayer> white;
  model::Ref<model::MatchPlayer> black;
  model::Ref<model::ResponseMatchAction> previous;  // null without an en passant field
  bool whiteToMove = true;

  const model::MatchPlayer& ToMove() const { return whiteToMove ? *white : *black; }

  // A server-style match (isLocalMatch false): the generator only computes lists.
  // Nothing in `match` for malformed text.
  static FenMatch Build(const std::string& fen);
  // A local match as the referee plays it: the initial board kept as JSON and the
  // first prompt installed.
  static FenMatch BuildLocal(const std::string& fen);
};

// Leaf count over the referee's own lists and Match::UpdateMove; each promotion
// counts once per piece it can become.
std::uint64_t RecordPerft(model::Match& match, const model::MatchPlayer& white, const model::MatchPlayer& black,
                          bool whiteToMove, const model::ResponseMatchAction* previous, int depth);
std::uint64_t RecordPerft(const FenMatch& position, int depth);

}  // namespace match::test
