// The 3D scene as a person sees it in the window: the board's 64 tiles and one
// model per piece type where the camera puts them, rays through what is drawn,
// layers, camera order, light and sprites, and a camera drawing into a texture that a
// canvas image shows, each checked in pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldPass.h"
#include "platform/render/WorldPointer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "tests/platform/render/BoardScene.h"
#include "tests/platform/render/WindowFixture.h"

namespace platform {
namespace {

using testing::BoardScene;
using testing::PieceShape;

constexpr Color kPieceRed{0.9f, 0.15f, 0.1f, 1};

class WorldDrawTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    ASSERT_TRUE(pass.Init());
    renderer->SetWorldPass([this](const RenderContext& context) { pass.Draw(context); });
    board = BoardScene::Build(*runtime);
  }
  void TearDown() override {
    renderer->SetWorldPass(nullptr);
    WindowFixture::TearDown();
  }
  // The window pixel where the camera draws a world point.
  Vector2 PixelOf(Vector3 world) const {
    const Vector3 display = board.camera->WorldToScreenPoint(world);
    return ToWindow({display.x, display.y});
  }
  Screenshot::Pixel At(const Screenshot& shot, Vector3 world) const {
    const Vector2 p = PixelOf(world);
    return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  bool Near(const Screenshot& shot, Vector3 world, Color c, float tolerance = 0.03f) const {
    const Vector2 p = PixelOf(world);
    return shot.Near(static_cast<int>(p.x), static_cast<int>(p.y), c, tolerance);
  }

  WorldPass pass;
  BoardScene board;
};

TEST_F(WorldDrawTest, TheBoardsTilesAndOneModelPerPieceTypeAreDrawnWhereTheCameraSeesThem) {
  constexpr int squares[6][2] = {{1, 1}, {2, 3}, {3, 5}, {4, 2}, {5, 4}, {6, 6}};
  for (std::size_t i = 0; i < testing::kPieceShapes.size(); ++i) {
    board.AddPiece(*runtime, testing::kPieceShapes[i], squares[i][0], squares[i][1], kPieceRed);
  }
  const Screenshot shot = Shot("world_board");

  // Every tile whose centre the camera sees (a ray through its screen point hits
  // it first, not a piece in front) shows its own colour there.
  int tilesSeen = 0;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      SCOPED_TRACE(::testing::Message() << "tile " << column << ", " << row);
      const Vector3 centre = BoardScene::TileCentre(column, row);
      const Vector3 screen = board.camera->WorldToScreenPoint(centre);
      const auto hit = Physics::Raycast(*runtime, board.camera->ScreenPointToRay({screen.x, screen.y}));
      ASSERT_TRUE(hit);
      if (hit->gameObject->name().rfind("Piece", 0) == 0) continue;
      EXPECT_EQ(hit->gameObject.get(), board.tiles[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]);
      EXPECT_TRUE(Near(shot, centre, BoardScene::TileColor(column, row)));
      ++tilesSeen;
    }
  }
  EXPECT_GE(tilesSeen, 58);

  // Each piece shows at the middle of its height: lit red, nothing like a tile (tiles are blue-heavy).
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(::testing::Message() << "piece " << i);
    const float height = BoardScene::PieceHeight(testing::kPieceShapes[i]);
    const Vector3 middle = BoardScene::TileCentre(squares[i][0], squares[i][1]) + Vector3{0, height * 0.5f, 0};
    const Screenshot::Pixel p = At(shot, middle);
    EXPECT_GT(p.r, 60);
    EXPECT_LT(p.b * 3, p.r);
    EXPECT_LT(p.g * 2, p.r);
  }
  // Off the board, the camera's clear colour.
  EXPECT_TRUE(Near(shot, {0, 0, 6}, board.camera->clearColor));
}

TEST_F(WorldDrawTest, ARayThroughATilesScreenPointHitsThatTile) {
  WorldPointer pointer(*runtime);
  Shot("world_tiles");
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      // A quarter of the way into the tile, where its neighbours are not.
      const Vector3 point = BoardScene::TileCentre(column, row) + Vector3{0.25f, 0, -0.25f};
      const Vector3 screen = board.camera->WorldToScreenPoint(point);
      const auto hit = pointer.RaycastAt({screen.x, screen.y});
      ASSERT_TRUE(hit) << column << ", " << row;
      EXPECT_EQ(hit->gameObject.get(), board.tiles[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)])
          << column << ", " << row;
    }
  }
}

TEST_F(WorldDrawTest, TheLightShadesTheSidesOfAPiece) {
  // A lit white cube turned so that one face looks at the light and one away.
  GameObject& cube = runtime->CreateGameObject("Cube");
  cube.transform().SetLocalPosition({0, 1, -2});
  cube.AddComponent<MeshRenderer>().SetMesh("Cube");
  Light* sun = runtime->Find("Sun")->GetComponent<Light>();
  sun->transform().LookAt(sun->transform().position() + Vector3{1, -1, 0});  // from the left, above
  const Screenshot lit = Shot("world_light");
  const Screenshot::Pixel top = At(lit, {0, 1.5f, -2});
  const Screenshot::Pixel front = At(lit, {0, 1.0f, -2.5f});
  // The top faces the light at 45 degrees; the front (facing -z) is edge-on to it: ambient only.
  EXPECT_GT(top.r, front.r + 60);
  EXPECT_NEAR(front.r, 0.35f * 255, 12);
  EXPECT_NEAR(top.r, (0.35f + 0.65f * std::sqrt(0.5f)) * 255, 12);
  // Unlit, both show the colour itself.
  cube.GetComponent<MeshRenderer>()->material.lit = false;
  const Screenshot flat = Shot("world_unlit");
  EXPECT_GT(At(flat, {0, 1.0f, -2.5f}).r, 245);
}

TEST_F(WorldDrawTest, CamerasDrawInDepthOrderAndOnlyTheLayersTheySee) {
  // The first tile moves to layer 9; the main camera no longer sees it.
  GameObject* tile = board.tiles[0][0];
  tile->SetLayer(9);
  board.camera->cullingMask = ~LayerMask::Of(9);
  // A second camera on top, clearing depth only, draws a green cube on layer 9 alone.
  GameObject& overlay = runtime->CreateGameObject("Overlay Camera");
  overlay.transform().SetLocalPosition(board.camera->transform().position());
  overlay.transform().SetLocalRotation(board.camera->transform().rotation());
  Camera& top = overlay.AddComponent<Camera>();
  top.depth = 10;
  top.clearFlags = CameraClearFlags::Depth;
  top.cullingMask = LayerMask::Of(9);
  GameObject& marker = runtime->CreateGameObject("Marker");
  marker.SetLayer(9);
  marker.transform().SetLocalPosition(BoardScene::TileCentre(4, 4) + Vector3{0, 0.5f, 0});
  auto& green = marker.AddComponent<MeshRenderer>();
  green.SetMesh("Cube");
  green.material = {{0, 1, 0, 1}, nullptr, false};
  // The marker sits in front of tile (4, 4) for the main camera too, but it draws it not.
  const Screenshot shot = Shot("world_layers");
  EXPECT_TRUE(Near(shot, BoardScene::TileCentre(0, 0), BoardScene::TileColor(0, 0)));  // drawn by the top camera
  EXPECT_TRUE(Near(shot, marker.transform().position() + Vector3{0, 0.5f, 0}, {0, 1, 0, 1}));
  // Neither camera sees layer 9 elsewhere: the top camera misses the other tiles, the main one misses the marker.
  top.cullingMask = LayerMask::kNothing;
  const Screenshot without = Shot("world_layers_hidden");
  EXPECT_TRUE(Near(without, BoardScene::TileCentre(0, 0), board.camera->clearColor));
  EXPECT_TRUE(Near(without, BoardScene::TileCentre(4, 4), BoardScene::TileColor(4, 4)));
}

TEST_F(WorldDrawTest, SpritesLieFlatOrFaceTheCameraBlendedOverTheBoard) {
  // A half-transparent black shadow flat on tile (2, 2) and a white billboard over tile (5, 5).
  GameObject& shadow = runtime->CreateGameObject("Shadow");
  shadow.transform().SetLocalPosition(BoardScene::TileCentre(2, 2) + Vector3{0, 0.01f, 0});
  shadow.transform().SetLocalEulerAngles({90, 0, 0});
  auto& shade = shadow.AddComponent<SpriteRenderer>();
  shade.color = {0, 0, 0, 0.5f};
  shade.size = {0.8f, 0.8f};
  GameObject& icon = runtime->CreateGameObject("Icon");
  icon.transform().SetLocalPosition(BoardScene::TileCentre(5, 5) + Vector3{0, 1.0f, 0});
  auto& sign = icon.AddComponent<SpriteRenderer>();
  sign.color = {1, 1, 1, 1};
  sign.billboard = true;
  sign.size = {0.6f, 0.6f};
  const Screenshot shot = Shot("world_sprites");
  const Color tile = BoardScene::TileColor(2, 2);
  EXPECT_TRUE(Near(shot, BoardScene::TileCentre(2, 2), {tile.r * 0.5f, tile.g * 0.5f, tile.b * 0.5f, 1}, 0.03f));
  // The shadow covers 0.8 of the tile: its rim still shows the tile itself.
  EXPECT_TRUE(Near(shot, BoardScene::TileCentre(2, 2) + Vector3{0.45f, 0, 0}, tile));
  EXPECT_TRUE(Near(shot, icon.transform().position(), {1, 1, 1, 1}));
  // Facing the camera, the billboard keeps its full width on screen: 0.6 wide about its centre.
  const Vector3 right = board.camera->transform().right();
  EXPECT_TRUE(Near(shot, icon.transform().position() + right * 0.25f, {1, 1, 1, 1}));
}

TEST_F(WorldDrawTest, ASpritesPictureFillsItsRectangleTheRightWayUp) {
  // An 8 x 8 picture in quarters: red and green on top, blue and white below.
  auto texture = std::make_shared<Texture>();
  texture->width = texture->height = 8;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool right = x >= 4, bottom = y >= 4;
      const std::uint8_t r = (!right && !bottom) || (right && bottom) ? 255 : 0;
      const std::uint8_t g = right ? 255 : 0;
      const std::uint8_t b = bottom ? 255 : 0;
      texture->pixels.insert(texture->pixels.end(), {r, g, b, 255});
    }
  }
  GameObject& icon = runtime->CreateGameObject("Legend");
  icon.transform().SetLocalPosition({0, 1.5f, -2});
  auto& sprite = icon.AddComponent<SpriteRenderer>();
  sprite.billboard = true;
  sprite.size = {1.2f, 1.2f};
  sprite.sprite = SpriteAssets::Whole(texture, "legend");
  const Vector3 right = board.camera->transform().right() * 0.3f;
  const Vector3 up = board.camera->transform().up() * 0.3f;
  const Vector3 centre = icon.transform().position();
  const Screenshot whole = Shot("world_sprite_picture");
  EXPECT_TRUE(Near(whole, centre - right + up, {1, 0, 0, 1}, 0.1f));
  EXPECT_TRUE(Near(whole, centre + right + up, {0, 1, 0, 1}, 0.1f));
  EXPECT_TRUE(Near(whole, centre - right - up, {0, 0, 1, 1}, 0.1f));
  EXPECT_TRUE(Near(whole, centre + right - up, {1, 1, 1, 1}, 0.1f));
  // A sprite cut from the lower right quarter fills the whole rectangle with white.
  auto cut = std::make_shared<Sprite>(*sprite.sprite);
  cut->origin = {4, 0};
  cut->size = {4, 4};
  sprite.sprite = cut;
  const Screenshot part = Shot("world_sprite_cut");
  EXPECT_TRUE(Near(part, centre - right + up, {1, 1, 1, 1}, 0.1f));
  EXPECT_TRUE(Near(part, centre + right - up, {1, 1, 1, 1}, 0.1f));
}

TEST_F(WorldDrawTest, ACameraWithATargetTextureDrawsIntoItAndACanvasImageShowsItTheRightWayUp) {
  // A quarter of the display's size: the image over the whole display shows it four times as large.
  board.camera->SetTargetSize(270, 480);
  ASSERT_TRUE(board.camera->targetTexture && board.camera->targetTexture->renderTarget);
  EXPECT_EQ(WorldPass::MainViewProjection(*runtime), std::nullopt) << "no camera draws into the window";
  GameObject& canvas = runtime->CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& picture = runtime->CreateGameObject("Picture", &canvas.transform());
  auto& rect = picture.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  auto& image = picture.AddComponent<Image>();
  image.sprite = SpriteAssets::Whole(board.camera->targetTexture, "view");
  picture.SetActive(false);
  // Where the camera sees a far and a near tile, on its texture and so on the display.
  auto displayOf = [&](Vector3 world) {
    const Vector3 onTexture = board.camera->WorldToScreenPoint(world);
    return ToWindow({onTexture.x * 4.0f, onTexture.y * 4.0f});
  };
  const Vector3 far = BoardScene::TileCentre(3, 7), near = BoardScene::TileCentre(4, 0);
  const Vector2 farPixel = displayOf(far), nearPixel = displayOf(near);
  ASSERT_LT(farPixel.y, nearPixel.y) << "the far row is higher up on the display";

  const Screenshot hidden = Shot("world_target_texture_hidden");
  EXPECT_TRUE(hidden.Near(static_cast<int>(farPixel.x), static_cast<int>(farPixel.y), {0, 0, 0, 1}, 0.02f))
      << "the camera drew into the window";
  picture.SetActive(true);
  const Screenshot shown = Shot("world_target_texture");
  EXPECT_TRUE(shown.Near(static_cast<int>(farPixel.x), static_cast<int>(farPixel.y), BoardScene::TileColor(3, 7), 0.05f));
  EXPECT_TRUE(shown.Near(static_cast<int>(nearPixel.x), static_cast<int>(nearPixel.y), BoardScene::TileColor(4, 0), 0.05f));
  EXPECT_FALSE(WorldPointer(*runtime).RaycastAt({540, 960})) << "rays ignore a camera that draws into a texture";
}

}  // namespace
}  // namespace platform
