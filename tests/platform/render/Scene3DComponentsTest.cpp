// The 3D scene's components as scene descriptions name them, and what renderers report.
#include "platform/render/Scene3DComponents.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Sprite.h"

namespace platform::testing {
namespace {

// "cullingMask" 257 is 256 + 1, bits 8 and 0, so the camera sees the "Tile" object on layer 8. The
// clear and light colours list three numbers and the mesh and sprite colours four, so both forms
// get parsed. The MeshCollider gives no fields at all, to exercise its defaults.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 8, -6], "rotation": [55, 0, 0], "components": [
     {"type": "Camera", "fieldOfView": 45, "orthographic": false, "orthographicSize": 3, "nearClipPlane": 0.5,
      "farClipPlane": 50, "depth": -1, "clearFlags": "Depth", "clearColor": [0.1, 0.2, 0.3], "cullingMask": 257}]},
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "color": [1, 0.9, 0.8], "intensity": 1.2}]},
  {"name": "Tile", "position": [1, 0, 2], "scale": [2, 0.1, 2], "layer": 8, "components": [
     {"type": "MeshRenderer", "mesh": "Cube", "color": [0.2, 0.6, 0.2, 1], "lit": false},
     {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 2, 1]},
     {"type": "MeshCollider"}]},
  {"name": "Shadow", "rotation": [90, 0, 0], "components": [
     {"type": "SpriteRenderer", "sprite": "shadow", "color": [0, 0, 0, 0.5], "size": [0.8, 0.8], "billboard": false}]}
]})";

// Each test gets a fresh runtime with the 3D components registered and a sprite stored under
// "shadow", the key that kScene's SpriteRenderer asks for. LoadScene can build these component
// types by name only because registration has already happened.
class Scene3DComponentsTest : public ::testing::Test {
 protected:
  Scene3DComponentsTest() {
    Scene3DComponents::Register(runtime.registry());
    auto texture = std::make_shared<Texture>();
    // One RGBA pixel is the smallest texture that still makes a valid sprite: 1 x 1 x 4 bytes,
    // opaque black.
    texture->width = texture->height = 1;
    texture->pixels = {0, 0, 0, 255};
    shadowSprite = SpriteAssets::Whole(texture, "shadow");
    // SpriteAssets is reached through static calls rather than through the runtime, so the sprite
    // has to be put there before a scene names it.
    SpriteAssets::Put(shadowSprite);
  }
  std::shared_ptr<const Sprite> shadowSprite;
  Runtime runtime;
  // As a member it is constructed before the constructor's body runs, so errors logged during
  // registration count too in the check for zero errors.
  LogCapture log;
};

// The expected values are chosen to be recognisable in kScene, so a field that was skipped or
// wired to the wrong key shows up as a mismatch. The closing error count catches problems that are
// logged without making the load fail.
TEST_F(Scene3DComponentsTest, ASceneSetsEveryField) {
  runtime.AddSceneSource("Board", kScene);
  ASSERT_TRUE(runtime.LoadScene("Board"));
  runtime.Step(0.016f);
  const Camera* camera = runtime.Find("Main Camera")->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
  EXPECT_FALSE(camera->orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 50);
  EXPECT_FLOAT_EQ(camera->depth, -1);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
  // A colour given as three numbers gets alpha 1.
  EXPECT_EQ(camera->clearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(camera->cullingMask, 257u);
  // 257 has bit 8 set (256), so layer 8 passes the mask.
  EXPECT_TRUE(camera->Sees(8));

  const Light* sun = runtime.Find("Sun")->GetComponent<Light>();
  EXPECT_EQ(sun->color, (Color{1, 0.9f, 0.8f, 1}));
  EXPECT_FLOAT_EQ(sun->intensity, 1.2f);

  GameObject* tile = runtime.Find("Tile");
  const MeshRenderer* renderer = tile->GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer->mesh(), "Cube");
  // Setting the key must also have resolved it to a model, not just stored the name.
  ASSERT_NE(renderer->model(), nullptr);
  EXPECT_EQ(renderer->material.color, (Color{0.2f, 0.6f, 0.2f, 1}));
  EXPECT_FALSE(renderer->material.lit);
  EXPECT_EQ(tile->GetComponent<BoxCollider>()->size, (Vector3{1, 2, 1}));
  EXPECT_EQ(tile->GetComponent<BoxCollider>()->center, (Vector3{0, 0.5f, 0}));
  // With no "mesh" in the description the key stays empty.
  EXPECT_EQ(tile->GetComponent<MeshCollider>()->mesh, "");

  const SpriteRenderer* shadow = runtime.Find("Shadow")->GetComponent<SpriteRenderer>();
  // Compares pointers: the scene must share the very sprite the fixture stored, not an equal copy.
  EXPECT_EQ(shadow->sprite, shadowSprite);
  EXPECT_EQ(shadow->size, (Vector2{0.8f, 0.8f}));
  EXPECT_FALSE(shadow->billboard);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A failed load has to tell the author of a scene where to look, so the message is searched for
// both the object's name and the field's name. The wording around them is left free.
TEST_F(Scene3DComponentsTest, ABadValueNamesTheObjectAndField) {
  runtime.AddSceneSource("Bad", R"({"objects": [{"name": "Cam", "components": [
      {"type": "Camera", "clearFlags": "Skybox"}]}]})");
  const Status status = runtime.LoadScene("Bad");
  EXPECT_FALSE(status);
  EXPECT_NE(status.message().find("Cam"), std::string::npos) << status.message();
  EXPECT_NE(status.message().find("clearFlags"), std::string::npos) << status.message();
  // The mask is an unsigned set of layer bits, so a negative number must be refused rather than
  // wrapped round to "all layers".
  runtime.AddSceneSource("BadMask", R"({"objects": [{"name": "Cam", "components": [
      {"type": "Camera", "cullingMask": -1}]}]})");
  EXPECT_FALSE(runtime.LoadScene("BadMask"));
}

// Covers both ways a renderer gets its model: by key through SetMesh and directly through
// SetModel. The second has no key to look the model up again, so a clone must carry the model
// pointer itself.
TEST_F(Scene3DComponentsTest, AClonedRendererKeepsItsModelAndMaterial) {
  GameObject& original = runtime.CreateTemplate("Piece");
  MeshRenderer& byKey = original.AddComponent<MeshRenderer>();
  byKey.SetMesh("Quad");
  byKey.material.color = {1, 0, 0, 1};
  GameObject& made = runtime.CreateTemplate("Made");
  MeshRenderer& byCode = made.AddComponent<MeshRenderer>();
  byCode.SetModel(ModelAsset::FromMesh(Mesh::Cube()));

  GameObject& a = runtime.Instantiate(original);
  GameObject& b = runtime.Instantiate(made);
  const MeshRenderer* copyA = a.GetComponent<MeshRenderer>();
  EXPECT_EQ(copyA->mesh(), "Quad");
  EXPECT_EQ(copyA->model(), byKey.model());  // the same cached model
  EXPECT_EQ(copyA->material.color, (Color{1, 0, 0, 1}));
  // Pointer equality shows that the clone shares the model built in code instead of losing or
  // rebuilding it.
  EXPECT_EQ(b.GetComponent<MeshRenderer>()->model(), byCode.model());
}

TEST_F(Scene3DComponentsTest, RenderersReportTheirBoxesInTheWorld) {
  GameObject& tile = runtime.CreateGameObject("Tile");
  tile.transform().SetLocalPosition({3, 0, 1});
  tile.transform().SetLocalScale({2, 0.1f, 2});
  MeshRenderer& renderer = tile.AddComponent<MeshRenderer>();
  renderer.SetMesh("Cube");
  // The cube is one unit wide, so its half-widths are half the scale: 2 gives 1 on x, and 0.1
  // gives 0.05 on y.
  const Bounds box = renderer.bounds();
  EXPECT_NEAR(box.center.x, 3, 1e-5f);
  EXPECT_NEAR(box.extents.x, 1, 1e-5f);
  EXPECT_NEAR(box.extents.y, 0.05f, 1e-5f);
  // An empty key removes the model. The bounds then shrink to a point at the object's position,
  // with zero extents.
  renderer.SetMesh("");
  EXPECT_EQ(renderer.bounds(), (Bounds{{3, 0, 1}, {}}));

  // A shadow lying flat on the ground: turned 90 degrees about x, its square spans x and z.
  GameObject& shadow = runtime.CreateGameObject("Shadow");
  shadow.transform().SetLocalEulerAngles({90, 0, 0});
  SpriteRenderer& sprite = shadow.AddComponent<SpriteRenderer>();
  // Unequal sides show which axis went where: half of the width 0.8 stays on x as 0.4, while half
  // of the height 0.6 is turned onto z as 0.3.
  sprite.size = {0.8f, 0.6f};
  const Bounds flat = sprite.bounds();
  EXPECT_NEAR(flat.extents.x, 0.4f, 1e-5f);
  EXPECT_NEAR(flat.extents.y, 0.0f, 1e-5f);
  EXPECT_NEAR(flat.extents.z, 0.3f, 1e-5f);
  // A billboard turns with the camera, so the object's own 90 degree rotation no longer flattens
  // the box. The diagonal is sqrt(0.64 + 0.36) = 1.
  sprite.billboard = true;
  EXPECT_NEAR(sprite.bounds().extents.y, 0.5f, 1e-5f);  // half of the 0.8 x 0.6 diagonal
}

}  // namespace
}  // namespace platform::testing
