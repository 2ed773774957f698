#pragma once
// ChessBoard: the 8 x 8 grid of tiles built from the board's two template
// children, the conversions between logical squares, tiles and world positions,
// the route of a tap on a tile, and the position string for the engine.
#include <functional>
#include <string>
#include <vector>
#include "match/Square.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "toolkit/MonoSingleton.h"

namespace match {

class ChessBoard : public toolkit::MonoSingleton<ChessBoard> {
 public:
  static constexpr const char* kPieceLetters = "xPNBRQKpnbrqk";

  int BOARDWIDTH = 8;
  int BOARDHEIGHT = 8;
  std::vector<std::vector<platform::Ref<platform::GameObject>>> tileArray;  // [column][row]
  platform::Vector2 GridSize{};
  platform::Vector3 BottomLeft{};
  bool BoardDirection_WhiteAtBottom = false;
  std::vector<std::string> boardFenHistory;
  bool ThreeFoldRepetitionCheck = false;
  // Where a tapped tile's logical square goes (the move input).
  std::function<void(int x, int y)> TileTapped;

  void PreInit() override;
  void SetBoardDirectionFacing(bool white_at_bottom);
  Square GetWhiteFlipped(Square gridpos) const;
  bool IsValidGridCoord(Square gridPosition) const;
  Square IndexToGridCoord(int index) const;
  int GridCoordToIndex(Square gridCoord) const;
  platform::Vector3 GridToWorldPosition(Square gridPosition) const;
  Square WorldToGridPosition(platform::Vector3 worldpos) const;
  platform::Vector3 SnapToGrid(platform::Vector3 worldpos) const;
  void RecordBoardHistory();
  std::string GetBoardFen() const;
  int CheckPieceOnBoardIndex(int index) const;
  void OnTileClicked(Square square);

 private:
  // Nearest tile (column, row) of a world point, halves to even.
  Square NearestTile(platform::Vector3 worldpos) const;
  std::string CastlingField() const;
};

}  // namespace match
