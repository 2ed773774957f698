/*
 * Follows the pieces through their animations frame by frame, at 1/30 s a step. A move updates the
 * grid square and the piece list at once, while the transforms catch up over the following frames;
 * tests therefore check the logic straight away and the motion after stepping. The root object
 * carries the place on the board and the child model carries height and facing. The match counts
 * running animations and reports idle only when the last has ended.
 */
#include "match/ChessPiece.h"

#include <gtest/gtest.h>

#include "MatchSceneFixture.h"
#include "platform/tween/Tweens.h"

namespace match {
namespace {

using platform::Vector3;

class ChessPieceTest : public MatchSceneFixture {
 protected:
  // Jumps, raises and capture flights lift the model inside its piece, so the root's own position
  // would not show them.
  static float Height(const ChessPiece& piece) { return piece.Model->transform().localPosition().y; }
  // Leaves the origin square unset; the history entry shows that ExecuteMove fills it in from the
  // piece.
  static Move MoveTo(MoveType type, Square to) {
    Move m;
    m.Type = type;
    m.TargetPosition = to;
    return m;
  }
};

// Per 1/30 s the flight climbs 0.25 less 0.025 for each step before: the peak is
// 1.375 after 10 steps, and step 34 would take the model below -5.
TEST_F(ChessPieceTest, TheCaptureFlightPeaksAndEndsOnItsFrame) {
  ChessPiece& victim = *Place({"pe4"})[0];
  // Turns false once the piece is destroyed, which is how the loop notices the end. The plain
  // reference must not be used after that.
  platform::Ref<ChessPiece> ref(victim);
  victim.SendFlying(Vector3{2, 0, 0}, 0.25f);
  EXPECT_EQ(victim.FlyingVector, (Vector3{0.1f, 0.25f, 0}));
  EXPECT_FLOAT_EQ(victim.FlyingSpin.Length(), 20.0f);
  float peak = 0.0f;
  int steps = 0;
  const float startX = victim.transform().position().x;
  while (ref && steps < 100) {
    Step();
    ++steps;
    if (ref) peak = std::max(peak, Height(*ref));
    if (steps == 10) {
      EXPECT_NEAR(victim.transform().position().x - startX, 1.0f, 1e-4f);
    }
  }
  // After n steps the height is 0.25n - 0.025n(n - 1)/2. Step 33 gives 8.25 - 13.2 = -4.95, still
  // above the limit; step 34 gives 8.5 - 14.025 = -5.525.
  EXPECT_EQ(steps, 34);
  EXPECT_NEAR(peak, 1.375f, 1e-4f);
  EXPECT_EQ(match_->GetPieceByPosition(At("e4")), nullptr);
  EXPECT_TRUE(match_->ChessPieceList.empty());
}

TEST_F(ChessPieceTest, ACaptureWaitsForTheAttackerAndASecondOneChangesOnlyTheCountdown) {
  const auto pieces = Place({"Ne2", "Rd2", "pe4", "pd4"});
  pieces[2]->EatenBy(*pieces[0]);
  pieces[3]->EatenBy(*pieces[1]);
  // The delay depends on the attacker: 0.28 s for the knight, 0.2 s for the rook. A second capture
  // replaces the delay but keeps the direction already chosen.
  EXPECT_FLOAT_EQ(pieces[2]->CountdownBeforeFlying, 0.28f);
  EXPECT_FLOAT_EQ(pieces[3]->CountdownBeforeFlying, 0.2f);
  const Vector3 flying = pieces[3]->FlyingVector;
  pieces[3]->EatenBy(*pieces[0]);
  EXPECT_EQ(pieces[3]->FlyingVector, flying);
  EXPECT_FLOAT_EQ(pieces[3]->CountdownBeforeFlying, 0.28f);
  const Vector3 at = pieces[3]->transform().position();
  Step(8);  // 0.267 s: still counting down, nothing moved
  EXPECT_EQ(pieces[3]->transform().position(), at);
  EXPECT_FLOAT_EQ(Height(*pieces[3]), 0.0f);
  // Ten steps make 0.333 s, past the 0.28 s countdown, so the flight has begun.
  Step(2);
  EXPECT_GT(Height(*pieces[3]), 0.0f);
}

TEST_F(ChessPieceTest, ASlideTakesHalfASecondAndTheFacingComesBackAfterIt) {
  ChessPiece& pawn = *Place({"Pe2"})[0];
  match_->ExecuteMove(&pawn, MoveTo(MoveType::Normal, At("e4")), nullptr);
  EXPECT_EQ(pawn.GridPosition, At("e4"));  // at once
  EXPECT_TRUE(pawn.HasMoved);
  EXPECT_TRUE(match_->HasAnimatingPiece());
  // The slide's 0.5 s are 15 steps: at 14 the pawn is still short of e4, at 15 exactly on it. The
  // pause then ends at 0.7 s, between step 20 (0.667 s) and step 22 (0.733 s).
  Step(14);
  EXPECT_LT(pawn.transform().position().z, board_->GridToWorldPosition(At("e4")).z);
  Step(1);
  EXPECT_EQ(pawn.transform().position(), board_->GridToWorldPosition(At("e4")));
  Step(5);  // the 0.2 s pause before the resting facing
  EXPECT_TRUE(match_->HasAnimatingPiece());
  Step(2);
  EXPECT_FALSE(match_->HasAnimatingPiece());
  ASSERT_EQ(match_->movesHistory.size(), 1u);
  EXPECT_EQ(match_->movesHistory[0].OwnerPosition, At("e2"));
}

TEST_F(ChessPieceTest, AKnightTurnsFirstThenJumps) {
  ChessPiece& knight = *Place({"Ng1"})[0];
  match_->ExecuteMove(&knight, MoveTo(MoveType::Normal, At("f3")), nullptr);
  const Vector3 start = board_->GridToWorldPosition(At("g1"));
  Step(15);  // the turn: 0.5 s in place
  EXPECT_EQ(knight.transform().position(), start);
  float peak = 0.0f;
  // The jump fits in 11 steps, about 0.37 s. The peak is sampled once a frame and may miss the
  // exact top, hence the looser tolerance.
  for (int i = 0; i < 11; ++i) {
    Step();
    peak = std::max(peak, Height(knight));
  }
  EXPECT_NEAR(peak, 1.0f, 0.02f);
  EXPECT_EQ(knight.transform().position(), board_->GridToWorldPosition(At("f3")));
  EXPECT_NEAR(Height(knight), 0.0f, 1e-4f);
}

TEST_F(ChessPieceTest, CastlingMovesTheRookBesideTheKing) {
  struct Case {
    const char* king;
    const char* rook;
    const char* kingTo;
    const char* rookTo;
  } cases[] = {{"Ke1", "Rh1", "g1", "f1"}, {"Ke1", "Ra1", "c1", "d1"}, {"ke8", "rh8", "g8", "f8"}};
  for (const auto& c : cases) {
    match_->ResetPieces();
    Step();
    const auto pieces = Place({c.king, c.rook});
    // The rook goes in as the third argument, the place a captured piece takes in other moves. The
    // Castle type is what makes the match move it instead of removing it.
    match_->ExecuteMove(pieces[0], MoveTo(MoveType::Castle, At(c.kingTo)), pieces[1]);
    EXPECT_EQ(pieces[1]->GridPosition, At(c.rookTo)) << c.rookTo;
    EXPECT_EQ(match_->ChessPieceList.size(), 2u);  // the rook is not taken
    StepSeconds(0.5f + 0.35f + 0.2f + 0.1f);
    EXPECT_FALSE(match_->HasAnimatingPiece());
    EXPECT_EQ(pieces[1]->transform().position(), board_->GridToWorldPosition(At(c.rookTo)));
  }
}

// A castle's two animations and another move: the flag stays up until the last ends.
TEST_F(ChessPieceTest, RunningAnimationsAreCounted) {
  const auto pieces = Place({"Ke1", "Rh1", "Pa2"});
  match_->ExecuteMove(pieces[0], MoveTo(MoveType::Castle, At("g1")), pieces[1]);
  match_->ExecuteMove(pieces[2], MoveTo(MoveType::Normal, At("a3")), nullptr);
  // A lone move ends after 0.5 + 0.2 = 0.7 s, while the castle runs to about 1.05 s. A simple
  // on/off flag would have been cleared by the pawn.
  StepSeconds(0.8f);  // the pawn is done
  EXPECT_TRUE(match_->HasAnimatingPiece());
  StepSeconds(0.4f);
  EXPECT_FALSE(match_->HasAnimatingPiece());
}

TEST_F(ChessPieceTest, ACaptureTakesTheVictimOffTheListAtOnce) {
  const auto pieces = Place({"Re1", "pe5"});
  platform::Ref<ChessPiece> victim(pieces[1]);
  match_->ExecuteMove(pieces[0], MoveTo(MoveType::Eat, At("e5")), pieces[1]);
  // The lookup must already find the attacker, although the victim's object lives on until its
  // flight ends.
  EXPECT_EQ(match_->GetPieceByPosition(At("e5")), pieces[0]);
  EXPECT_EQ(match_->ChessPieceList.size(), 1u);
  StepSeconds(0.1f);
  EXPECT_TRUE(victim->IsFlying);
  StepSeconds(3.0f);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(match_->HasAnimatingPiece());
}

TEST_F(ChessPieceTest, AMoveEndsFacingTheNearestPieceItCouldTake) {
  const auto pieces = Place({"Ra1", "pc4", "pa7", "pb5"});
  ChessPiece& rook = *pieces[0];
  match_->ExecuteMove(&rook, MoveTo(MoveType::Normal, At("a4")), nullptr);
  // The targets are added by hand after the move has started, so the choice of facing has to read
  // MoveList when the slide ends, not when it begins.
  for (ChessPiece* victim : {pieces[2], pieces[1]}) {  // the farther first: the nearer must win
    Move take = MoveTo(MoveType::Eat, victim->GridPosition);
    take.Target = victim;
    rook.MoveList.push_back(take);
  }
  // An ordinary move would still be in its 0.2 s pause at 0.55 s. Having something to take skips
  // that pause.
  StepSeconds(0.5f + 0.05f);
  EXPECT_FALSE(match_->HasAnimatingPiece());  // no pause for the resting facing
  StepSeconds(0.5f);
  EXPECT_NEAR(rook.Model->transform().localEulerAngles().y, 90.0f, 0.5f);  // towards c4, east
  // The enemy beside the new square turns to face the rook; one two files away does not.
  EXPECT_NEAR(pieces[3]->Model->transform().localEulerAngles().y, 225.0f, 0.5f);
  // 180 degrees is the black piece's resting facing, so this one has not turned.
  EXPECT_NEAR(pieces[1]->Model->transform().localEulerAngles().y, 180.0f, 0.5f);
}

TEST_F(ChessPieceTest, TheLegendShowsOnlyWhenAsked) {
  ChessPiece& pawn = *Place({"Pe2"})[0];
  // The children are shadow, legend and model in that order, so index 1 is the legend.
  platform::GameObject& legend = pawn.transform().GetChild(1).gameObject();
  EXPECT_FALSE(legend.activeSelf());
  pawn.ShowLegend(true);
  EXPECT_TRUE(legend.activeSelf());
  pawn.ShowLegend(false);
  EXPECT_FALSE(legend.activeSelf());
}

TEST_F(ChessPieceTest, RaiseHopAndRedress) {
  ChessPiece& pawn = *Place({"Pe7"})[0];
  pawn.Raise(true);
  StepSeconds(0.25f);
  EXPECT_NEAR(Height(pawn), 0.3f, 1e-3f);
  pawn.Raise(true);  // raised already: nothing starts
  EXPECT_FALSE(platform::Tweens::IsTweening(pawn.Model->transform()));
  pawn.Raise(false);
  StepSeconds(0.35f);
  EXPECT_NEAR(Height(pawn), 0.0f, 1e-3f);

  pawn.SetPosition(At("e8"), MoveType::Normal, false, nullptr, false);
  const int id = pawn.PieceID;
  // A second Init turns the pawn into a queen in place. The square and HasMoved survive, while the
  // piece gets a new id and a new model.
  pawn.Init(ChessPieceTypes::QUEEN, true, pawn.GridPosition);
  Step();
  EXPECT_EQ(pawn.gameObject().name(), "QUEEN");
  EXPECT_EQ(pawn.GridPosition, At("e8"));
  EXPECT_TRUE(pawn.HasMoved);
  EXPECT_NE(pawn.PieceID, id);
  // The count is taken after a frame, when the old model is gone; a fourth child would mean that
  // the pawn's model was left behind.
  EXPECT_EQ(pawn.transform().childCount(), 3u);  // shadow, legend and the one model
  EXPECT_FLOAT_EQ(pawn.GetMeshHeight(), 0.95f);
}

}  // namespace
}  // namespace match
