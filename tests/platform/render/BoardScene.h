#pragma once
// A test board: 64 unlit tiles of distinct colours (tile (c, r) at x = c - 3.5,
// z = r - 3.5, each with a box collider), a camera looking down at it from the
// near side, a directional light, and pieces as simple turned meshes, one shape
// per piece type, lit. Shared by the window tests and the drawing benchmark.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelAsset.h"

namespace platform::testing {

enum class PieceShape { Pawn, Knight, Bishop, Rook, Queen, King };
constexpr std::array<PieceShape, 6> kPieceShapes{PieceShape::Pawn,  PieceShape::Knight, PieceShape::Bishop,
                                                 PieceShape::Rook,  PieceShape::Queen,  PieceShape::King};

struct BoardScene {
  Camera* camera = nullptr;
  std::array<std::array<GameObject*, 8>, 8> tiles{};  // [column][row]
  std::vector<GameObject*> pieces;

  static BoardScene Build(Runtime& runtime);
  // A piece of that shape standing on tile (column, row).
  GameObject& AddPiece(Runtime& runtime, PieceShape shape, int column, int row, Color color);
  // The 16 + 16 pieces of a game's start, white on rows 0 and 1.
  void AddStartingPieces(Runtime& runtime);

  static Color TileColor(int column, int row);
  static Vector3 TileCentre(int column, int row) { return {column - 3.5f, 0.05f, row - 3.5f}; }
  static float PieceHeight(PieceShape shape);
  static std::shared_ptr<const ModelAsset> PieceModel(PieceShape shape);
};

}  // namespace platform::testing
