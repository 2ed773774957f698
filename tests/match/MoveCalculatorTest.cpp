/*
 * Checks how pieces on the match scene's board turn into lists of moves, and how single moves are
 * judged and converted. A test places pieces from strings such as "Ra1", upper case for white and
 * lower case for black, asks MoveCalculator about them and compares the moves as short texts in
 * the order they come. The lists may hold moves that leave the own king attacked;
 * CheckIfMoveIsLegal settles that in a separate call. Results also depend on state the tests set
 * themselves: HasMoved on a piece, the match's movesHistory and the static
 * ActivePlayerKingIsInCheck.
 */
#include "match/MoveCalculator.h"

#include <gtest/gtest.h>

#include <string>

#include "MatchSceneFixture.h"
#include "match/MatchMoveConvert.h"

namespace match {
namespace {

class MoveCalculatorTest : public MatchSceneFixture {
 protected:
  // "e2e4" for a Normal move, "e2xd3" for a capture, "e1+e8" for a check, "e1O-g1" castle, "e5ep-d6".
  static std::string Describe(const Move& m) {
    // Squares count from zero, so {4, 1} reads "e2".
    auto name = [](Square s) { return std::string{static_cast<char>('a' + s.x), static_cast<char>('1' + s.y)}; };
    // Indexed by the numeric value of MoveType: reordering that enum means reordering these marks
    // too.
    static const char* kMarks[] = {"?", "", "x", "O-", "+", "ep-", "=",};
    return name(m.OwnerPosition) + kMarks[static_cast<int>(m.Type)] + name(m.TargetPosition);
  }
  // Keeps the calculator's order, so comparisons check the order as well. ASSERT_NE cannot be used
  // in a function that returns a value, hence EXPECT_NE followed by an early return for a null
  // piece.
  std::vector<std::string> MovesOf(const char* square) {
    std::vector<std::string> out;
    ChessPiece* piece = match_->GetPieceByPosition(At(square));
    EXPECT_NE(piece, nullptr) << square;
    if (piece == nullptr) return out;
    for (const Move& m : MoveCalculator::CalculateMovesForSinglePiece(*piece)) out.push_back(Describe(m));
    return out;
  }
  // Marks the piece on `square` as moved, where it stands.
  void Moved(const char* square) { match_->GetPieceByPosition(At(square))->HasMoved = true; }
};

using List = std::vector<std::string>;

TEST_F(MoveCalculatorTest, ACornerRookSlidesUpThenRight) {
  Place({"Ra1"});
  EXPECT_EQ(MovesOf("a1"), (List{"a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7", "a1a8", "a1b1", "a1c1", "a1d1",
                                 "a1e1", "a1f1", "a1g1", "a1h1"}));
}

TEST_F(MoveCalculatorTest, SmallPositions) {
  // The lists are not filtered for king safety: with a rook on e8 the king on e1 still gets e1e2,
  // and only castling is withheld. Castling needs both pieces unmoved and the squares between them
  // empty, so a knight on b1 leaves just e1O-g1, and a moved h1 rook leaves just e1O-c1.
  struct Case {
    std::initializer_list<const char*> pieces;
    const char* moved;  // a piece marked as moved, or null
    const char* square;
    List expected;
  } cases[] = {
      {{"Pe2"}, nullptr, "e2", {"e2e3", "e2e4"}},
      {{"Pe2", "pe4"}, nullptr, "e2", {"e2e3"}},
      {{"Pe2", "ne3", "pd3"}, nullptr, "e2", {"e2xd3"}},
      {{"Pe3"}, "e3", "e3", {"e3e4"}},
      {{"pd7", "Pc6"}, nullptr, "d7", {"d7d6", "d7d5", "d7xc6"}},
      {{"Ng1", "Pe2", "rf3"}, nullptr, "g1", {"g1h3", "g1xf3"}},
      {{"Ra1", "ka8", "Pb1"}, nullptr, "a1", {"a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7", "a1+a8"}},
      {{"Bc1", "Pd2", "Pb2"}, nullptr, "c1", {}},
      {{"Ke1", "Ra1", "Rh1", "Pd2", "Pe2", "Pf2", "Pd1", "Pf1"}, nullptr, "e1", {}},
      {{"Ke1", "Ra1", "Rh1", "Nb1", "Pd2", "Pe2", "Pf2"}, nullptr, "e1",
       {"e1f1", "e1d1", "e1O-g1"}},
      {{"Ke1", "Ra1", "Pd2", "Pe2", "Pf2"}, nullptr, "e1", {"e1f1", "e1d1", "e1O-c1"}},
      {{"Ke1", "Ra1", "Rh1", "Pd2", "Pe2", "Pf2"}, "h1", "e1", {"e1f1", "e1d1", "e1O-c1"}},
      {{"Ke1", "Rh1", "Pd2", "Pf2", "Pd1", "re8"}, nullptr, "e1", {"e1e2", "e1f1"}},  // no castle out of check
      {{"Ke1", "Rh1", "Pd2", "Pf2", "Pd1"}, "e1", "e1", {"e1e2", "e1f1"}},
  };
  for (const auto& c : cases) {
    // The previous case's pieces have to go first, or they would block or be captured in this one.
    match_->ResetPieces();
    Step();
    Place(c.pieces);
    if (c.moved != nullptr) Moved(c.moved);
    EXPECT_EQ(MovesOf(c.square), c.expected) << c.square << " in case with " << c.expected.size() << " moves";
  }
}

TEST_F(MoveCalculatorTest, EnPassantOnlyRightAfterADoubleStepBeside) {
  // Appends a history entry without moving anything. The mover is looked up on the target square,
  // so the piece must already stand there.
  auto lastMove = [&](const char* from, const char* to) {
    ChessPiece* mover = match_->GetPieceByPosition(At(to));
    Move m;
    m.Type = MoveType::Normal;
    m.OwnerPosition = At(from);
    m.Owner = mover;
    m.TargetPosition = At(to);
    match_->movesHistory.push_back(m);
  };
  Place({"Pe5", "pd5", "nf5"});
  // A moved pawn has no double step, which leaves e5e6 as the one plain advance.
  Moved("e5");
  EXPECT_EQ(MovesOf("e5"), (List{"e5e6"}));
  lastMove("d7", "d5");
  EXPECT_EQ(MovesOf("e5"), (List{"e5e6", "e5ep-d6"}));
  // The d7-d5 entry is still in the history, yet the capture disappears: only the newest entry
  // counts.
  lastMove("d6", "d5");  // a single step
  EXPECT_EQ(MovesOf("e5"), (List{"e5e6"}));
  // The knight lands beside the pawn and covers two ranks, as a double step would, but it is no
  // pawn.
  lastMove("g7", "f5");  // a knight's move over two ranks
  EXPECT_EQ(MovesOf("e5"), (List{"e5e6"}));
}

TEST_F(MoveCalculatorTest, TheFirstCheckOfTheTurnIsKeptAsSquares) {
  Place({"Ke1", "qe7", "ka8"});
  const auto check = MoveCalculator::StartTurn_CalculateAndCacheAllPossibleMoves();
  ASSERT_TRUE(check.has_value());
  EXPECT_EQ(Describe(*check), "e7+e1");
  ASSERT_TRUE(MoveCalculator::ActivePlayerKingIsInCheck.has_value());
  EXPECT_EQ(MoveCalculator::ActivePlayerKingIsInCheck->king, At("e1"));
  // The same call fills each MoveList. The queen has 7 moves along the rank, 7 along the file
  // including the check on e1, and 9 on the diagonals, 23 in all.
  EXPECT_EQ(match_->GetPieceByPosition(At("e7"))->MoveList.size(), 23u);
}

TEST_F(MoveCalculatorTest, AMatchSceneStartsWithoutAnEarlierCheck) {
  // The check is static and outlives a runtime, so without a reset at scene start the next match
  // would begin with this one.
  MoveCalculator::ActivePlayerKingIsInCheck = MoveCalculator::CheckState{At("a1"), At("a2")};
  platform::Runtime other;
  platform::Scene3DComponents::Register(other.registry());
  MatchComponents::Register(other.registry());
  toolkit::ToolkitComponents::Register(other.registry());
  other.AddSceneSource("Other", R"({"objects": [{"name": "CX_Manager", "components": [{"type": "CX_Manager"}]},
    {"name": "ChessMatch", "components": [{"type": "ChessMatch"}]}]})");
  ASSERT_TRUE(other.LoadScene("Other").ok());
  other.Step(kFrame);
  other.Step(kFrame);
  EXPECT_FALSE(MoveCalculator::ActivePlayerKingIsInCheck.has_value());
}

TEST_F(MoveCalculatorTest, APinnedPieceIsRefusedAndTheThreatShown) {
  // The pieces come back in the order of the strings. The pawn on d2 shields e1 from the bishop on
  // b4.
  const auto pieces = Place({"Ke1", "Pd2", "bb4"});
  ChessPiece& king = *pieces[0];
  ChessPiece& pawn = *pieces[1];
  ChessPiece& bishop = *pieces[2];
  const Move advance = *MoveCalculator::GetMoveByPosition(MoveCalculator::CalculateMovesForSinglePiece(pawn), At("d3"));
  EXPECT_FALSE(MoveCalculator::CheckIfMoveIsLegal(pawn, advance));
  // The legality test leaves the piece where it stood, even after a refusal.
  EXPECT_EQ(pawn.GridPosition, At("d2"));
  // The bishop and the own king hop, the pawn does not.
  EXPECT_FLOAT_EQ(king.Model->transform().localPosition().y, 0.3f);
  EXPECT_FLOAT_EQ(bishop.Model->transform().localPosition().y, 0.3f);
  EXPECT_FLOAT_EQ(pawn.Model->transform().localPosition().y, 0.0f);
  StepSeconds(0.6f);
  EXPECT_NEAR(king.Model->transform().localPosition().y, 0.0f, 1e-4f);
  // And they face each other along the diagonal.
  EXPECT_NEAR(bishop.Model->transform().localEulerAngles().y, 135.0f, 0.5f);
  // From b4 to e1 is three files right and three ranks down, a yaw of 135 degrees; the king looks
  // the opposite way, 180 degrees further.
  EXPECT_NEAR(king.Model->transform().localEulerAngles().y, 315.0f, 0.5f);

  Place({"Rh3"});
  ChessPiece& rook = *match_->GetPieceByPosition(At("h3"));
  const Move free = *MoveCalculator::GetMoveByPosition(MoveCalculator::CalculateMovesForSinglePiece(rook), At("h4"));
  EXPECT_TRUE(MoveCalculator::CheckIfMoveIsLegal(rook, free));
}

// The king takes a defended piece: the taken piece must not hide the defender's attack.
TEST_F(MoveCalculatorTest, TakingADefendedPieceWithTheKingIsRefused) {
  // The rook to be taken is placed first, so it heads the piece list. Putting it back at the end
  // would fail the index check below.
  const auto pieces = Place({"re2", "Ke1", "re8"});
  ChessPiece& king = *pieces[1];
  const auto take = MoveCalculator::GetMoveByPosition(MoveCalculator::CalculateMovesForSinglePiece(king), At("e2"));
  ASSERT_TRUE(take.has_value());
  EXPECT_EQ(take->Type, MoveType::Eat);
  EXPECT_FALSE(MoveCalculator::CheckIfMoveIsLegal(king, *take));
  EXPECT_EQ(match_->ChessPieceList.size(), 3u);
  EXPECT_EQ(match_->ChessPieceList[0], pieces[0]);  // put back where it stood in the list
  // Neither rook attacks d1: one covers the second rank and the e-file, and the other's line stops
  // on e2.
  const auto side = MoveCalculator::GetMoveByPosition(MoveCalculator::CalculateMovesForSinglePiece(king), At("d1"));
  EXPECT_TRUE(MoveCalculator::CheckIfMoveIsLegal(king, *side));
}

TEST_F(MoveCalculatorTest, ServerMovesBecomeBoardMoves) {
  Place({"Pe5", "pd5", "Ke1", "Rh1", "nf6"});
  using Pos = model::MatchMove::Position;
  // A record's kind does not map one to one: en passant becomes Eat with the pawn on d5 as target,
  // castling targets the rook, and a promotion that captures also becomes Eat. The promotions here
  // end on the sixth rank, so conversion does not check for the last rank.
  struct Case {
    model::MatchMove record;
    MoveType type;
    const char* target;  // square of the expected Target, or null
  } cases[] = {
      {model::MatchMove(model::MatchMove::MoveType::NORMAL, Pos{4, 4}, Pos{4, 5}, std::vector<Pos>{}), MoveType::Normal, nullptr},
      {model::MatchMove(model::MatchMove::MoveType::ENPASSANT, Pos{4, 4}, Pos{3, 5}, Pos{3, 4}, std::vector<Pos>{}),
       MoveType::Eat, "d5"},
      {model::MatchMove(model::MatchMove::MoveType::CASTLING, Pos{4, 0}, Pos{6, 0}, Pos{7, 0}, Pos{5, 0},
                        std::vector<Pos>{}),
       MoveType::Castle, "h1"},
      {model::MatchMove(model::MatchMove::MoveType::PROMOTION, Pos{4, 4}, Pos{4, 5}, std::vector<Pos>{}),
       MoveType::Promotion, nullptr},
      {model::MatchMove(model::MatchMove::MoveType::PROMOTION, Pos{4, 4}, Pos{5, 5}, Pos{5, 5}, std::vector<Pos>{}),
       MoveType::Eat, "f6"},
  };
  // Converting does not play the move, so every case can use the same pieces.
  for (const auto& c : cases) {
    const Move m = MatchMoveConvert::Convert(c.record);
    EXPECT_EQ(m.Type, c.type) << static_cast<int>(c.type);
    EXPECT_NE(m.Owner.get(), nullptr);
    EXPECT_EQ(m.Target.get(), c.target == nullptr ? nullptr : match_->GetPieceByPosition(At(c.target)));
  }
  // No piece stands on a4, {0, 3}. The conversion logs this but still returns a move with its
  // threatening squares filled in.
  model::MatchMove threatened(model::MatchMove::MoveType::NORMAL, Pos{0, 3}, Pos{0, 4},
                              std::vector<Pos>{Pos{1, 2}, Pos{3, 3}});
  std::vector<std::string> errors;
  auto previous = platform::Log::SetSink([&](const platform::LogLine& line) { errors.push_back(line.text); });
  const Move m = MatchMoveConvert::Convert(threatened);
  // The sink writes to the local vector, so it must be replaced before the test ends.
  platform::Log::SetSink(previous);
  EXPECT_EQ(m.ThreateningPositions, (std::vector<Square>{{1, 2}, {3, 3}}));
  EXPECT_EQ(errors, (std::vector<std::string>{"INVALID MOVE: Owner is null"}));
  EXPECT_EQ(MatchMoveConvert::GetMoveTypeFromClientMoveType(MoveType::Castle), "CASTLING");
  // A plain capture has no name of its own here and goes out as NORMAL.
  EXPECT_EQ(MatchMoveConvert::GetMoveTypeFromClientMoveType(MoveType::Eat), "NORMAL");
}

}  // namespace
}  // namespace match
