/*
 * Checks the board's geometry and its position strings against a live match scene. Logical
 * squares, with a1 at (0, 0), are mapped to physical tiles through the facing, which mirrors both
 * axes; taps travel the same road backwards. The position string is built from the pieces, the
 * side to move and whether kings and rooks have moved, and the repetition check compares those
 * strings. SetPosition leaves the side to move alone, so the tests switch it themselves.
 */
#include "match/ChessBoard.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "MatchSceneFixture.h"
#include "match/BoardTile.h"
#include "model/Piece.h"
#include "platform/render/BoxCollider.h"

namespace match {
namespace {

using platform::Vector3;

class ChessBoardTest : public MatchSceneFixture {};

TEST_F(ChessBoardTest, BuildsSixtyFourTilesFromTheTemplates) {
  ASSERT_NE(board_, nullptr);
  EXPECT_EQ(board_->GridSize.x, 1.0f);
  EXPECT_EQ(board_->GridSize.y, 1.0f);
  EXPECT_EQ(board_->BottomLeft, (Vector3{-3.5f, 0, -3.5f}));
  // The first index is the column along x and the second the row along z. Tile [2][5] therefore
  // stands at x = -3.5 + 2 = -1.5 and z = -3.5 + 5 = 1.5.
  ASSERT_EQ(board_->tileArray.size(), 8u);
  const platform::GameObject& tile = *board_->tileArray[2][5];
  EXPECT_EQ(tile.name(), "BoardTile");
  EXPECT_EQ(tile.transform().position(), (Vector3{-1.5f, 0, 1.5f}));
  EXPECT_EQ(tile.GetComponent<platform::BoxCollider>()->size, (Vector3{1, 0.1f, 1}));
  // The two templates are gone once the frame ends.
  EXPECT_EQ(board_->transform().childCount(), 64u);
}

// An index is column + 8 * row of the physical tile, so (4, 1) gives 12. With the facing turned,
// the tile is (7 - 4, 7 - 1) = (3, 6), which gives 51. Converting back must undo the mirroring as
// well.
TEST_F(ChessBoardTest, SquaresMapToTilesInBothDirections) {
  EXPECT_EQ(board_->GridToWorldPosition({0, 0}), (Vector3{-3.5f, 0, -3.5f}));
  EXPECT_EQ(board_->GridCoordToIndex({4, 1}), 12);
  EXPECT_EQ(board_->IndexToGridCoord(12), (Square{4, 1}));
  board_->SetBoardDirectionFacing(true);
  EXPECT_TRUE(match_->BoardDirection_WhiteAtBottom);
  EXPECT_TRUE(match_->MyPlayerIdentity);
  EXPECT_EQ(board_->GridToWorldPosition({0, 0}), (Vector3{3.5f, 0, 3.5f}));  // tile (7, 7)
  EXPECT_EQ(board_->GridCoordToIndex({4, 1}), 3 + 8 * 6);
  EXPECT_EQ(board_->IndexToGridCoord(3 + 8 * 6), (Square{4, 1}));
  EXPECT_EQ(board_->WorldToGridPosition({3.5f, 0, 3.5f}), (Square{0, 0}));
  EXPECT_FALSE(board_->IsValidGridCoord({8, 0}));
  EXPECT_FALSE(board_->IsValidGridCoord({0, -1}));
}

TEST_F(ChessBoardTest, NearestTileRoundsHalvesToEven) {
  // The column is x + 3.5 rounded, with ties going to the even number: -1.0 gives 2.5 and so 2,
  // 0.0 gives 3.5 and so 4. Results are not clamped to the board: -6.0 gives -2 and 9.0 gives 12,
  // so callers need IsValidGridCoord.
  struct Case {
    float x;
    int column;
  } cases[] = {{-1.0f, 2}, {0.0f, 4}, {-6.0f, -2}, {-1.6f, 2}, {-1.4f, 2}, {9.0f, 12}};
  for (const auto& c : cases) {
    // x = -3.5 + column: -1.0 is half-way between tiles 2 and 3.
    EXPECT_EQ(board_->WorldToGridPosition({c.x, 0, -3.5f}).x, c.column) << c.x;
  }
  // x falls on tile 2, hence -1.5. z is 0.2 + 3.5 = 3.7, which rounds to tile 4, hence 0.5. The
  // height is dropped to the board's level.
  EXPECT_EQ(board_->SnapToGrid({-1.0f, 2.0f, 0.2f}), (Vector3{-1.5f, 0, 0.5f}));
}

// The tap is reported on release, not on press. The same physical tile then reports (7, 7) once
// the board is turned, because the square is worked out at the time of the tap.
TEST_F(ChessBoardTest, ATapOnATileReachesTheBoardWithItsLogicalSquare) {
  std::vector<Square> taps;
  board_->TileTapped = [&](int x, int y) { taps.push_back({x, y}); };
  BoardTile* tile = board_->tileArray[0][0]->GetComponent<BoardTile>();
  platform::PointerEventData down;
  down.type = platform::PointerEventType::PointerDown;
  platform::PointerEventData up;
  up.type = platform::PointerEventType::PointerUp;
  tile->OnPointer(down);
  EXPECT_TRUE(taps.empty());
  tile->OnPointer(up);
  board_->SetBoardDirectionFacing(true);
  tile->OnPointer(up);
  EXPECT_EQ(taps, (std::vector<Square>{{0, 0}, {7, 7}}));
}

// The string ends after the en passant field, which stays "-" even after e2-e4, and it has no move
// counters. With no castling letters their field is empty, which leaves two spaces before the
// dash.
TEST_F(ChessBoardTest, PositionStrings) {
  EXPECT_EQ(board_->GetBoardFen(), "8/8/8/8/8/8/8/8 w  - ");
  match_->CurrentTurnPlayer = false;
  EXPECT_EQ(board_->GetBoardFen(), "8/8/8/8/8/8/8/8 b  - ");
  match_->CurrentTurnPlayer = true;
  PlaceOpening();
  const std::string opening = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ";
  EXPECT_EQ(board_->GetBoardFen(), opening);
  board_->SetBoardDirectionFacing(true);
  // Turning the board changes only the tiles, so the string must not depend on the facing.
  EXPECT_EQ(board_->GetBoardFen(), opening);

  match_->GetPieceByPosition(At("e2"))->SetPosition(At("e4"), MoveType::Normal, false, nullptr, false);
  match_->GetPieceByPosition(At("e7"))->SetPosition(At("e5"), MoveType::Normal, false, nullptr, false);
  EXPECT_EQ(board_->GetBoardFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - ");

  ChessPiece* rook = match_->GetPieceByPosition(At("h1"));
  // Setting a piece on its own square still counts as a move, so white loses K while the placement
  // is unchanged.
  rook->SetPosition(At("h1"), MoveType::Normal, false, nullptr, false);  // moved, and back
  EXPECT_EQ(board_->GetBoardFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w Qkq - ");
  ChessPiece* king = match_->GetPieceByPosition(At("e8"));
  king->SetPosition(At("e7"), MoveType::Normal, false, nullptr, false);
  king->SetPosition(At("e8"), MoveType::Normal, false, nullptr, false);
  match_->CurrentTurnPlayer = false;
  // A king that has moved costs its side both letters, even back on its home square. Only white's
  // Q is left, since the h1 rook moved earlier.
  EXPECT_EQ(board_->GetBoardFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR b Q - ");
}

TEST_F(ChessBoardTest, CastlingLettersNeedTheRightPiecesOnTheirSquares) {
  // A queen where the king should be, a white bishop and a black one in black's corners.
  Place({"Qe1", "Rh1", "Ra1", "ke8", "Ba8", "bh8"});
  EXPECT_EQ(board_->GetBoardFen(), "B3k2b/8/8/8/8/8/8/R3Q2R w  - ");
  match_->ResetPieces();
  Step();
  // A black rook beside the white king gives white nothing.
  Place({"Ke1", "rh1", "ke8", "Ra8"});
  EXPECT_EQ(board_->GetBoardFen(), "R3k3/8/8/8/8/8/8/4K2r w  - ");
}

// Pieces rebuilt from a match record start unmoved; the record knows better.
TEST_F(ChessBoardTest, CastlingLettersFollowTheMatchRecordAfterARebuild) {
  // Indexed by file first, then rank, like the logical squares.
  model::Board board(8, std::vector<model::Ref<model::Piece>>(8));
  auto put = [&](bool white, model::Piece::PieceType type, int x, int y, int moves) {
    auto piece = std::make_shared<model::Piece>(white, type, x, y);
    piece->pieceMovesMade = moves;
    board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = piece;
  };
  put(true, model::Piece::PieceType::KING, 4, 0, 2);  // moved and came back
  put(true, model::Piece::PieceType::ROOK, 0, 0, 0);
  put(true, model::Piece::PieceType::ROOK, 7, 0, 0);
  put(false, model::Piece::PieceType::KING, 4, 7, 0);
  put(false, model::Piece::PieceType::ROOK, 7, 7, 0);
  match_->SetUpFromRecord(board);
  Step();
  // White has both rooks unmoved, but its king has made two moves, so it gets no letters. Black
  // has no rook on a8, which leaves only k.
  EXPECT_EQ(board_->GetBoardFen(), "4k2r/8/8/8/8/8/8/R3K2R w k - ");
}

// Knights out and back twice: the opening's string comes round a third time.
TEST_F(ChessBoardTest, RecordBoardHistoryFlagsTheThirdRepetition) {
  PlaceOpening();
  auto move = [&](const char* from, const char* to) {
    match_->GetPieceByPosition(At(from))->SetPosition(At(to), MoveType::Normal, false, nullptr, false);
    // Without the switch, strings for white's and black's turns would not alternate and the count
    // of repetitions would be wrong.
    match_->CurrentTurnPlayer = !match_->CurrentTurnPlayer;
    board_->RecordBoardHistory();
  };
  // The start must be recorded before any move, because it is the first of the three occurrences.
  board_->RecordBoardHistory();
  const std::string start = board_->boardFenHistory.front();
  for (int round = 0; round < 2; ++round) {
    move("g1", "f3");
    move("g8", "f6");
    move("f3", "g1");
    EXPECT_FALSE(board_->ThreeFoldRepetitionCheck) << round;
    move("f6", "g8");
  }
  // One start plus two rounds of four moves makes nine entries. The start's string sits at 0, 4
  // and 8, so the flag may rise only with the very last move.
  ASSERT_EQ(board_->boardFenHistory.size(), 9u);
  EXPECT_EQ(std::count(board_->boardFenHistory.begin(), board_->boardFenHistory.end(), board_->boardFenHistory.back()), 3);
  // Knights leave no trace in the string: the start itself is the position repeated.
  EXPECT_EQ(board_->boardFenHistory.back(), start);
  EXPECT_TRUE(board_->ThreeFoldRepetitionCheck);
  // Once set it stays, whatever comes next.
  move("e2", "e4");
  EXPECT_TRUE(board_->ThreeFoldRepetitionCheck);
}

}  // namespace
}  // namespace match
