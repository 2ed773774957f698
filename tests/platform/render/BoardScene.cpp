/*
 * Builds a chess-like board in a runtime for drawing tests: a camera, a light, 64 coloured tiles
 * and pieces turned from simple profiles. Build() comes first and fills the camera and tile
 * pointers; AddPiece() then places pieces on that grid and records them, and AddStartingPieces()
 * calls it for a full set. The runtime creates the objects and the scene keeps plain pointers to
 * them, so a scene must not be used after its runtime is gone. Piece meshes are made once per
 * shape and shared, while colour is set on each renderer.
 */
#include "tests/platform/render/BoardScene.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/render/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace platform::testing {

namespace {

// Sixteen segments put a vertex every 22.5 degrees around a ring.
constexpr int kSegments = 16;

// A surface of revolution about y through the profile's (radius, height) points, bottom to top.
Mesh Lathe(const std::vector<Vector2>& profile) {
  Mesh mesh;
  for (std::size_t p = 0; p < profile.size(); ++p) {
    // The loop includes kSegments, so the last vertex of a ring stands where the first does and
    // closes the surface. A ring therefore has 17 vertices, and the index step below must agree
    // with that.
    for (int s = 0; s <= kSegments; ++s) {
      const float angle = 6.2831853f * static_cast<float>(s) / kSegments;
      mesh.positions.push_back({profile[p].x * std::cos(angle), profile[p].y, profile[p].x * std::sin(angle)});
    }
  }
  const auto ring = static_cast<std::uint32_t>(kSegments + 1);
  // Writing p + 1 < size, rather than p < size - 1, keeps an empty profile from wrapping round to
  // a huge count. A profile of 9 points gives 8 bands, so 8 * 16 * 2 = 256 triangles.
  for (std::uint32_t p = 0; p + 1 < profile.size(); ++p) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
      // The four corners of one patch: a and b on the lower ring, c and d above them. For p = 1
      // and s = 2 they are 19, 20, 36 and 37.
      const std::uint32_t a = p * ring + s, b = a + 1, c = a + ring, d = c + 1;
      // Counter-clockwise seen from outside.
      mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
    }
  }
  // Normals and bounds are worked out from the finished mesh, so both calls must follow the loops.
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  return mesh;
}

}  // namespace

float BoardScene::PieceHeight(PieceShape shape) {
  switch (shape) {
    case PieceShape::Pawn: return 0.4f;
    case PieceShape::Knight: return 0.7f;
    case PieceShape::Bishop: return 0.8f;
    case PieceShape::Rook: return 0.55f;
    case PieceShape::Queen: return 0.95f;
    case PieceShape::King: return 1.5f;
  }
  // Reached only by a value outside the enumerators, since the switch returns for the six named
  // shapes.
  return 1.0f;
}

std::shared_ptr<const ModelAsset> BoardScene::PieceModel(PieceShape shape) {
  // The map lives as long as the program, so a shape is turned on its first request and later
  // calls get the same model.
  static std::map<PieceShape, std::shared_ptr<const ModelAsset>> models;
  if (auto found = models.find(shape); found != models.end()) return found->second;
  const float h = PieceHeight(shape);
  // A base, a waist and a head whose width tells the types apart.
  const float head = shape == PieceShape::Rook ? 0.26f : shape == PieceShape::Pawn ? 0.16f : 0.2f;
  // Radius 0 at both ends closes the bottom and the top. For a pawn, h = 0.4 puts the waist at
  // 0.24, the head from 0.3 to 0.36 and the tip at 0.4. The points rise in order only while h *
  // 0.6 is above 0.15, so h must exceed 0.25.
  const std::vector<Vector2> profile = {{0.0f, 0.0f},       {0.34f, 0.0f},       {0.34f, 0.08f},
                                        {0.2f, 0.15f},      {0.13f, h * 0.6f},   {head, h * 0.75f},
                                        {head, h * 0.9f},   {0.05f, h},          {0.0f, h}};
  Material material;
  auto model = ModelAsset::FromMesh(Lathe(profile), material);
  models[shape] = model;
  return model;
}

// Red gives the column and green the row, in steps of 28 from 20 to 216, so no two tiles share a
// colour. Tile (2, 3) has red 76, green 104 and, as 2 + 3 is odd, blue 230.
Color BoardScene::TileColor(int column, int row) {
  const float checker = (column + row) % 2 == 0 ? 150.0f : 230.0f;
  return {(static_cast<float>(column) * 28 + 20) / 255.0f, (static_cast<float>(row) * 28 + 20) / 255.0f,
          checker / 255.0f, 1.0f};
}

BoardScene BoardScene::Build(Runtime& runtime) {
  BoardScene scene;
  GameObject& cameraObject = runtime.CreateGameObject("Main Camera");
  cameraObject.transform().SetLocalPosition({0, 13, -9});
  cameraObject.transform().LookAt({0, 0, 0.5f});
  scene.camera = &cameraObject.AddComponent<Camera>();
  scene.camera->clearColor = {0.1f, 0.1f, 0.12f, 1};

  GameObject& sun = runtime.CreateGameObject("Sun");
  sun.transform().SetLocalEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();

  GameObject& board = runtime.CreateGameObject("Board");
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      GameObject& tile = runtime.CreateGameObject("Tile " + std::to_string(column) + " " + std::to_string(row),
                                                  &board.transform());
      // Subtracting 3.5 centres the eight columns and rows on the origin: index 0 lies at -3.5 and
      // index 7 at 3.5.
      tile.transform().SetLocalPosition({column - 3.5f, 0, row - 3.5f});
      // Tiles stand 1 apart, so a width of 0.96 leaves a gap of 0.04. The thickness of 0.1 puts
      // the top at 0.05, the height at which AddPiece() sets its pieces.
      tile.transform().SetLocalScale({0.96f, 0.1f, 0.96f});
      auto& renderer = tile.AddComponent<MeshRenderer>();
      renderer.SetMesh("Cube");
      renderer.material.color = TileColor(column, row);
      // Unlit tiles keep the colour from TileColor() whatever the sun's direction, so a pixel can
      // be traced back to its tile.
      renderer.material.lit = false;
      tile.AddComponent<BoxCollider>();
      scene.tiles[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = &tile;
    }
  }
  return scene;
}

GameObject& BoardScene::AddPiece(Runtime& runtime, PieceShape shape, int column, int row, Color color) {
  // The number is the count before this piece is added, so the first one is "Piece 0".
  GameObject& piece = runtime.CreateGameObject("Piece " + std::to_string(pieces.size()));
  piece.transform().SetLocalPosition({column - 3.5f, 0.05f, row - 3.5f});
  auto& renderer = piece.AddComponent<MeshRenderer>();
  renderer.SetModel(PieceModel(shape));
  renderer.material.color = color;
  piece.AddComponent<MeshCollider>();
  pieces.push_back(&piece);
  return piece;
}

void BoardScene::AddStartingPieces(Runtime& runtime) {
  // One row serves both sides, so the two queens face each other on column 3 and the kings on
  // column 4.
  constexpr PieceShape back[8] = {PieceShape::Rook, PieceShape::Knight, PieceShape::Bishop, PieceShape::Queen,
                                  PieceShape::King, PieceShape::Bishop, PieceShape::Knight, PieceShape::Rook};
  const Color white{0.95f, 0.92f, 0.85f, 1};
  const Color black{0.25f, 0.22f, 0.2f, 1};
  // The order in pieces goes column by column: white back piece, white pawn, black pawn, black
  // back piece. If pieces was empty before, the white king is at 4 * 4 = 16 and the black queen at
  // 3 * 4 + 3 = 15.
  for (int column = 0; column < 8; ++column) {
    AddPiece(runtime, back[column], column, 0, white);
    AddPiece(runtime, PieceShape::Pawn, column, 1, white);
    AddPiece(runtime, PieceShape::Pawn, column, 6, black);
    AddPiece(runtime, back[column], column, 7, black);
  }
}

}  // namespace platform::testing
