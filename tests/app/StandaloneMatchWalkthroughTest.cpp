// The developer's stand-alone board in the game's window: one person moves white and
// then black by clicks on the board. Screenshots under <build>/screenshots/.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "platform/core/Runtime.h"

namespace app {
namespace {

// Plays e2-e4 and then e7-e5 with clicks on the rendered board, and checks the result both in the
// live ChessMatch and in the pixels of two screenshots. Squares are named by file letter and rank
// digit; the helpers turn such a name into a point to click, a piece to look up or a box of pixels
// to compare. A move returns only when its piece has arrived and nothing is animating, so the next
// click meets a board at rest.
constexpr double kPatience = 30.0;

// White faces the player: square (x, y) stands at (3.5 - x, 0, 3.5 - y).
platform::Vector3 World(const char* square) {
  // For e2 the indices are 4 and 1, which gives (-0.5, 0, 2.5); e7 gives (-0.5, 0, -2.5).
  return {3.5f - static_cast<float>(square[0] - 'a'), 0.0f, 3.5f - static_cast<float>(square[1] - '1')};
}

const match::ChessPiece* PieceOn(const char* square) {
  match::ChessMatch* match = match::ChessMatch::Live();
  // Null means an empty square or no live match, so a wait can poll this while the scene is still
  // loading.
  return match != nullptr ? match->GetPieceByPosition({square[0] - 'a', square[1] - '1'}) : nullptr;
}

TEST(StandaloneMatchWalkthroughTest, BothColoursAreMovedByClicksInTurn) {
  GameDriver game;
  ASSERT_TRUE(game.Start(""));
  ASSERT_TRUE(game.runtime().LoadScene("InnerGameStandalone").ok());
  ASSERT_TRUE(game.RunUntil([] { return PieceOn("e8") != nullptr; }, kPatience)) << "no board set up";
  game.RunFor(1.5);
  const platform::Screenshot start = game.Shot("standalone_start");
  auto around = [&](const char* square) {
    const auto pixel = game.WindowPixelOf(World(square) + platform::Vector3{0, 0.4f, 0});
    EXPECT_TRUE(pixel);
    return pixel ? platform::Rect{pixel->x - 12, pixel->y - 12, 24, 24} : platform::Rect{};
  };

  auto move = [&](const char* from, const char* to) {
    // The first click aims 0.3 above the square, at the piece standing there; the second aims at
    // the bare target square.
    ASSERT_TRUE(game.ClickWorld(World(from) + platform::Vector3{0, 0.3f, 0}));
    game.RunFor(0.3);
    ASSERT_TRUE(game.ClickWorld(World(to)));
    ASSERT_TRUE(game.RunUntil([&] { return PieceOn(to) != nullptr && !match::ChessMatch::Live()->HasAnimatingPiece(); },
                              kPatience))
        << from << "-" << to << " was not played";
    game.RunFor(0.5);
  };
  move("e2", "e4");
  EXPECT_TRUE(PieceOn("e4")->Side);
  move("e7", "e5");
  EXPECT_FALSE(PieceOn("e5")->Side);
  EXPECT_EQ(PieceOn("e7"), nullptr);

  const platform::Screenshot after = game.Shot("standalone_both_moved");
  for (const char* square : {"e4", "e5", "e2", "e7"}) {
    EXPECT_GT(CountChanged(start, after, around(square)), 100) << "nothing changed on " << square;
  }
  EXPECT_LT(CountChanged(start, after, around("a2")), 20) << "an unmoved pawn's square changed";
}

}  // namespace
}  // namespace app
