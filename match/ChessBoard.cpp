/*
 * Lays out the tiles, converts between world positions, tiles and logical squares, and writes the
 * position as FEN. Tiles are counted from the bottom-left marker in world space, while logical
 * squares follow the chess files and ranks; GetWhiteFlipped links the two. PreInit has to run
 * before any conversion, since it sets the origin, the spacing and the tile array. Pieces are not
 * stored here but asked of ChessMatch by logical square.
 */
#include "match/ChessBoard.h"

#include <algorithm>
#include <cmath>

#include "match/BoardTile.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/BoxCollider.h"

namespace match {

void ChessBoard::PreInit() {
  platform::Transform& board = transform();
  if (board.childCount() < 2) {
    platform::Log::Error("ChessBoard needs its bottom-left tile and top-right marker as first children");
  } else {
    platform::GameObject& first = board.GetChild(0).gameObject();
    platform::GameObject& second = board.GetChild(1).gameObject();
    // Copied as a value, because the marker object is destroyed further down.
    BottomLeft = first.transform().position();
    const platform::Vector3 topRight = second.transform().position();
    // The markers are tile centres, so 8 columns span 7 gaps: markers 14 units apart in x give a
    // spacing of 2.
    GridSize = platform::Vector2{(topRight.x - BottomLeft.x) / static_cast<float>(BOARDWIDTH - 1),
                                 (topRight.z - BottomLeft.z) / static_cast<float>(BOARDHEIGHT - 1)};
    tileArray.assign(static_cast<std::size_t>(BOARDWIDTH),
                     std::vector<platform::Ref<platform::GameObject>>(static_cast<std::size_t>(BOARDHEIGHT)));
    for (int row = 0; row < BOARDHEIGHT; ++row) {
      for (int column = 0; column < BOARDWIDTH; ++column) {
        platform::GameObject& tile = runtime().Instantiate(first, &board);
        tile.SetName("BoardTile");
        tile.transform().SetPosition(platform::Vector3{BottomLeft.x + GridSize.x * static_cast<float>(column), 0,
                                                       BottomLeft.z + GridSize.y * static_cast<float>(row)});
        // The tile gets its unflipped place, so a later change of direction needs no new tiles;
        // BoardTile flips when it is asked.
        if (auto* boardTile = tile.GetComponent<BoardTile>()) boardTile->SetGridPosition(column, row);
        if (auto* collider = tile.GetComponent<platform::BoxCollider>()) {
          collider->size = platform::Vector3{GridSize.x, 0.1f, GridSize.y};
        }
        tileArray[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = tile;
      }
    }
    // The first child is the template of all the clones, so it can go only after the loops.
    runtime().Destroy(first);
    runtime().Destroy(second);
  }
  // The base step runs with or without the markers.
  SingletonOver::PreInit();
}

void ChessBoard::SetBoardDirectionFacing(bool white_at_bottom) {
  // The board and the match each keep the direction, so it should be changed through this method
  // to keep them equal.
  BoardDirection_WhiteAtBottom = white_at_bottom;
  if (ChessMatch* match = ChessMatch::Instance()) {
    match->MyPlayerIdentity = white_at_bottom;
    match->BoardDirection_WhiteAtBottom = white_at_bottom;
  }
  platform::Log::Info(std::string("Setting up with white at bottom ") + (white_at_bottom ? "True" : "False"));
}

// With white at the bottom this turns the square half round, (4, 0) to (3, 7); otherwise it
// returns it unchanged. It is its own inverse, so the same call converts in both directions.
Square ChessBoard::GetWhiteFlipped(Square gridpos) const {
  if (!BoardDirection_WhiteAtBottom) return gridpos;
  return Square{BOARDWIDTH - 1 - gridpos.x, BOARDHEIGHT - 1 - gridpos.y};
}

bool ChessBoard::IsValidGridCoord(Square gridPosition) const {
  return gridPosition.x >= 0 && gridPosition.x < BOARDWIDTH && gridPosition.y >= 0 && gridPosition.y < BOARDHEIGHT;
}

// The index counts tiles from the bottom left: 12 is tile (4, 1), which is square (3, 6) with
// white at the bottom. GridCoordToIndex undoes it. CheckPieceOnBoardIndex counts differently, from
// a8.
Square ChessBoard::IndexToGridCoord(int index) const {
  return GetWhiteFlipped(Square{index % BOARDWIDTH, index / BOARDHEIGHT});
}

int ChessBoard::GridCoordToIndex(Square gridCoord) const {
  const Square tile = GetWhiteFlipped(gridCoord);
  return tile.x + BOARDWIDTH * tile.y;
}

platform::Vector3 ChessBoard::GridToWorldPosition(Square gridPosition) const {
  const Square tile = GetWhiteFlipped(gridPosition);
  // Flipping keeps an outside square outside (-1 becomes 8), so testing after the flip is enough.
  // The array is empty when PreInit found no markers.
  if (!IsValidGridCoord(tile) || tileArray.empty()) {
    platform::Log::Error("GridToWorldPosition: (" + std::to_string(gridPosition.x) + ", " +
                         std::to_string(gridPosition.y) + ") is not a square of the board");
    return BottomLeft;
  }
  const auto& ref = tileArray[static_cast<std::size_t>(tile.x)][static_cast<std::size_t>(tile.y)];
  return ref ? ref->transform().position() : BottomLeft;
}

// The result is not clamped: a point beyond the edge gives a square that IsValidGridCoord rejects.
// With a spacing of 2, an offset of 5 is 2.5 and rounds to 2, while 7 is 3.5 and rounds to 4.
Square ChessBoard::NearestTile(platform::Vector3 worldpos) const {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const float column = (worldpos.x - BottomLeft.x) / GridSize.x;
  const float row = (worldpos.z - BottomLeft.z) / GridSize.y;
  return Square{static_cast<int>(std::nearbyint(column)), static_cast<int>(std::nearbyint(row))};
}

Square ChessBoard::WorldToGridPosition(platform::Vector3 worldpos) const {
  return GetWhiteFlipped(NearestTile(worldpos));
}

// World position in and out, so no flip is needed; the height is always set to 0.
platform::Vector3 ChessBoard::SnapToGrid(platform::Vector3 worldpos) const {
  const Square tile = NearestTile(worldpos);
  return platform::Vector3{BottomLeft.x + GridSize.x * static_cast<float>(tile.x), 0,
                           BottomLeft.z + GridSize.y * static_cast<float>(tile.y)};
}

void ChessBoard::RecordBoardHistory() {
  const std::string fen = GetBoardFen();
  // Stored before counting, so the new position counts itself and 3 means its third appearance.
  // The string holds no move counters, which would make repeated positions differ.
  boardFenHistory.push_back(fen);
  int count = 0;
  for (const std::string& earlier : boardFenHistory) {
    const bool same = earlier == fen;
    platform::Log::Debug("Comparing " + earlier + " with " + fen + (same ? ": same" : ": different"));
    if (same) ++count;
  }
  if (count >= 3) ThreeFoldRepetitionCheck = true;
}

// Gives 0 for an empty square, 1 to 6 for white and 7 to 12 for black, the index into
// kPieceLetters. Index 60 is column 4, row 0, which is e1; a black piece of type 2 gives 8.
int ChessBoard::CheckPieceOnBoardIndex(int index) const {
  const ChessMatch* match = ChessMatch::Instance();
  if (match == nullptr) return 0;
  const ChessPiece* piece = match->GetPieceByPosition(Square{index % 8, 7 - index / 8});
  if (piece == nullptr) return 0;
  const int type = static_cast<int>(piece->Type);
  if (type < 1 || type > 6) return 0;
  return piece->Side ? type : type + 6;
}

std::string ChessBoard::CastlingField() const {
  const ChessMatch* match = ChessMatch::Instance();
  if (match == nullptr) return {};
  // A right needs the king and the rook of that colour on their squares, unmoved
  // on the board and in the match record (pieces rebuilt after an undo start unmoved).
  auto unmoved = [&](Square square, ChessPieceTypes type, bool white) {
    const ChessPiece* piece = match->GetPieceByPosition(square);
    return piece != nullptr && piece->Type == type && piece->Side == white && !piece->HasMoved &&
           match->RecordSaysUnmoved(square);
  };
  struct Right {
    char letter;
    int rank;
    int rookFile;
  };
  // Listed in FEN's order, white before black and king's side first. Row 'Q' needs the king at (4,
  // 0) and a rook at (0, 0).
  static constexpr Right kRights[] = {{'K', 0, 7}, {'Q', 0, 0}, {'k', 7, 7}, {'q', 7, 0}};
  std::string field;
  for (const Right& right : kRights) {
    const bool white = right.rank == 0;
    if (unmoved(Square{4, right.rank}, ChessPieceTypes::KING, white) &&
        unmoved(Square{right.rookFile, right.rank}, ChessPieceTypes::ROOK, white)) {
      field += right.letter;
    }
  }
  return field;
}

std::string ChessBoard::GetBoardFen() const {
  std::string fen;
  int empty = 0;
  for (int i = 0; i < 64; ++i) {
    const int code = CheckPieceOnBoardIndex(i);
    if (code == 0) {
      ++empty;
    } else {
      // A run of empty squares is written as one number before the next piece: a rank with just a
      // white king on e becomes "4K3".
      if (empty > 0) fen += std::to_string(empty);
      empty = 0;
      fen += kPieceLetters[code];
    }
    // The run is closed at the end of each rank, so it never crosses into the next.
    if (i % 8 == 7) {
      if (empty > 0) fen += std::to_string(empty);
      empty = 0;
      if (i != 63) fen += '/';
    }
  }
  const ChessMatch* match = ChessMatch::Instance();
  // White is to move when there is no match.
  fen += (match == nullptr || match->CurrentTurnPlayer) ? " w " : " b ";
  fen += CastlingField();
  fen += " - ";
  return fen;
}

void ChessBoard::OnTileClicked(Square square) {
  // TileTapped is optional; without a listener the tap is only logged.
  if (TileTapped) {
    TileTapped(square.x, square.y);
  } else {
    platform::Log::Debug("Board tile tapped: (" + std::to_string(square.x) + ", " + std::to_string(square.y) +
                         "), no move input listens");
  }
}

}  // namespace match
