// The practice board in the game's window: the first slide with its paw over the pawn
// and the pick mark under it, the move marks once the pawn is picked by a click, and
// the next slide after the move. Each step leaves a screenshot under <build>/screenshots/.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/tutorial/TutorialBoard.h"
#include "match/tutorial/TutorialSequence.h"
#include "platform/core/Runtime.h"

namespace app {
namespace {

constexpr double kPatience = 30.0;
const platform::Color kPickMark{0.3f, 0.9f, 0.4f, 1.0f};
const platform::Color kMoveMark{1.0f, 0.8f, 0.2f, 1.0f};
const platform::Color kPaw{1.0f, 0.85f, 0.3f, 1.0f};

// White faces the player: square (x, y) stands at (3.5 - x, 0, 3.5 - y).
platform::Vector3 World(const char* square) {
  return {3.5f - static_cast<float>(square[0] - 'a'), 0.0f, 3.5f - static_cast<float>(square[1] - '1')};
}

match::TutorialSequence* Lesson() {
  match::TutorialBoard* board = match::TutorialBoard::Instance();
  return board != nullptr ? board->CurrentTutorial.get() : nullptr;
}

class PracticeBoardWalkthroughTest : public ::testing::Test {
 protected:
  // A small box around where a world point is drawn.
  platform::Rect Around(platform::Vector3 world, float half = 8.0f) {
    const auto pixel = game.WindowPixelOf(world);
    EXPECT_TRUE(pixel);
    return pixel ? platform::Rect{pixel->x - half, pixel->y - half, 2 * half, 2 * half} : platform::Rect{};
  }
  int Near(const platform::Screenshot& shot, platform::Vector3 world, platform::Color colour) {
    return CountNear(shot, Around(world), colour, 0.15f);
  }

  GameDriver game;
};

TEST_F(PracticeBoardWalkthroughTest, TheHintsShowAndAMoveLeadsToTheNextSlide) {
  ASSERT_TRUE(game.Start(""));
  ASSERT_TRUE(game.runtime().LoadScene("PracticeBoard").ok());
  ASSERT_TRUE(game.RunUntil([] { return Lesson() != nullptr && Lesson()->CurrentSlideGO.get() != nullptr; }, kPatience));
  game.RunFor(1.0);

  const platform::Screenshot first = game.Shot("practice_first_slide");
  // The pick mark around the pawn's foot (the pawn covers the middle), the paw above it.
  EXPECT_GT(Near(first, World("e2") + platform::Vector3{0.4f, 0, 0.4f}, kPickMark), 20) << "no pick mark";
  EXPECT_GT(Near(first, World("e2") + platform::Vector3{0, 2.1f, 0}, kPaw), 20) << "no paw";
  EXPECT_EQ(Near(first, World("e4") + platform::Vector3{0.35f, 0, 0.35f}, kMoveMark), 0) << "a move mark before a pick";

  ASSERT_TRUE(game.ClickWorld(World("e2") + platform::Vector3{0, 0.3f, 0}));
  game.RunFor(0.5);
  const platform::Screenshot picked = game.Shot("practice_pawn_picked");
  // Beside the middle, where the destination marker sits.
  EXPECT_GT(Near(picked, World("e4") + platform::Vector3{0.35f, 0, 0.35f}, kMoveMark), 20) << "no move mark on e4";
  EXPECT_GT(Near(picked, World("e3") + platform::Vector3{0.35f, 0, 0.35f}, kMoveMark), 20) << "no move mark on e3";
  EXPECT_EQ(Near(picked, World("e2") + platform::Vector3{0.4f, 0, 0.4f}, kPickMark), 0) << "the pick mark stays";

  ASSERT_TRUE(game.ClickWorld(World("e4")));
  ASSERT_TRUE(game.RunUntil([] { return Lesson()->CurrentSlide == 1; }, kPatience)) << "no next slide";
  game.RunFor(1.0);
  const platform::Screenshot next = game.Shot("practice_second_slide");
  const match::ChessPiece* pawn = match::ChessMatch::Instance()->GetPieceByPosition({4, 3});
  ASSERT_NE(pawn, nullptr);
  EXPECT_EQ(pawn->Type, match::ChessPieceTypes::PAWN);
  EXPECT_GT(Near(next, World("e4") + platform::Vector3{0.4f, 0, 0.4f}, kPickMark), 20) << "no pick mark on e4";
  EXPECT_GT(CountChanged(first, next, Around(World("e4"), 30)), 200) << "the pawn did not arrive";
}

}  // namespace
}  // namespace app
