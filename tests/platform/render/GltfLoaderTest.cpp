/*
 * Checks the glTF loader on small files built in memory: what a sound file turns into, and how a
 * broken one is refused. Each test fills a GlbFixture, alters its JSON or its bytes where needed,
 * and loads it into a ModelAsset whose parts or Status it then examines. Expected x coordinates
 * are negated because the loader mirrors that axis. Edits to accessors by number depend on the
 * order in which AddMesh writes them.
 */
#include "platform/render/GltfLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GlbFixture.h"
#include "tests/platform/core/NearVector.h"

namespace platform::testing {
namespace {

constexpr float kTolerance = 1e-5f;

// The fixture is serialised afresh on each call, so edits made since the last load take effect.
Status LoadFixture(const GlbFixture& fixture, ModelAsset& out) {
  return GltfLoader::LoadFromMemory(fixture.Bytes(), "test.glb", out);
}

TEST(GltfLoaderTest, ATriangleComesInMirroredInXWithItsAttributesAndColour) {
  GlbFixture fixture;
  GlbMesh mesh = TriangleMesh();
  // These values are exact in binary, so the colour can be compared below without a tolerance.
  mesh.baseColor = {{0.25f, 0.5f, 0.75f, 1.0f}};
  fixture.AddMesh(mesh);
  ModelAsset model;
  // The second load runs only if the assertion fails, to fetch its message.
  ASSERT_TRUE(LoadFixture(fixture, model)) << LoadFixture(fixture, model).message();
  ASSERT_EQ(model.parts.size(), 1u);
  const Mesh& loaded = *model.parts[0].mesh;
  ASSERT_EQ(loaded.positions.size(), 3u);
  ExpectNear(loaded.positions[1], {-1, 0, 0}, kTolerance);
  ExpectNear(loaded.positions[2], {0, 1, 0}, kTolerance);
  ExpectNear(loaded.normals[0], {0, 0, 1}, kTolerance);  // still facing +z
  EXPECT_EQ(loaded.uvs[0], (Vector2{0, 1}));
  // The index order is unchanged: mirroring x has already turned the triangle from
  // counter-clockwise to clockwise, seen from +z.
  EXPECT_EQ(loaded.indices, (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(model.parts[0].material.color, (Color{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(model.parts[0].material.texture, nullptr);
  // Mirroring swaps the ends of the x range: 0..1 becomes -1..0, so the bounds have to be ordered
  // after it.
  ExpectNear(model.bounds.min(), {-1, 0, 0}, kTolerance);
  ExpectNear(model.bounds.max(), {0, 1, 0}, kTolerance);
}

TEST(GltfLoaderTest, TheWindingStillFacesWhereTheNormalsSay) {
  // Normals made from the triangles agree with the normals the file gave.
  GlbFixture fixture;
  GlbMesh mesh = TriangleMesh();
  // With no normals in the file, the loader has to derive them. A plain cross product of the
  // mirrored edges, (-1, 0, 0) x (0, 1, 0), gives -z, so +z comes out only if the mirroring is
  // allowed for.
  mesh.normals.clear();
  fixture.AddMesh(mesh);
  ModelAsset model;
  ASSERT_TRUE(LoadFixture(fixture, model));
  for (const Vector3& n : model.parts[0].mesh->normals) ExpectNear(n, {0, 0, 1}, kTolerance);
}

TEST(GltfLoaderTest, NodePlacementsAreAppliedDownTheTree) {
  GlbFixture fixture;
  const int node = fixture.AddMesh(TriangleMesh());
  // Move the mesh's node under a parent that is translated and scaled.
  fixture.json["scenes"][0]["nodes"] = {1};
  // The mesh's node is 0, so this parent becomes node 1, the only root named above. Leaving node 0
  // among the roots too would place the mesh twice.
  fixture.json["nodes"].push_back({{"children", {node}}, {"translation", {2, 0, 0}}, {"scale", {2, 2, 2}}});
  fixture.json["nodes"][node]["translation"] = {0, 1, 0};
  ModelAsset model;
  ASSERT_TRUE(LoadFixture(fixture, model));
  const Mesh& loaded = *model.parts[0].mesh;
  // glTF (1, 0, 0) -> parent(child(p)) = 2 * ((1, 0, 0) + (0, 1, 0)) + (2, 0, 0) = (4, 2, 0), then x mirrored.
  ExpectNear(loaded.positions[1], {-4, 2, 0}, kTolerance);
  // The origin goes to 2 * (0, 1, 0) + (2, 0, 0) = (2, 2, 0), then x is mirrored. If the child's
  // offset escaped the parent's scale, y would be 1.
  ExpectNear(loaded.positions[0], {-2, 2, 0}, kTolerance);
}

TEST(GltfLoaderTest, AnEmbeddedTextureIsDecodedToRgba) {
  GlbFixture fixture;
  GlbMesh mesh = TriangleMesh();
  // Red and green above blue and half-transparent white. PNG is lossless, so the exact comparison
  // below catches flipped rows, swapped channels or altered alpha.
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  mesh.png = EncodePng(2, 2, pixels);
  fixture.AddMesh(mesh);
  ModelAsset model;
  ASSERT_TRUE(LoadFixture(fixture, model)) << LoadFixture(fixture, model).message();
  const auto& texture = model.parts[0].material.texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 2);
  EXPECT_EQ(texture->height, 2);
  EXPECT_EQ(texture->pixels, pixels);
}

TEST(GltfLoaderTest, AFileOnDiskLoadsAndAMissingOneIsNamed) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "scene3d_loader_test.glb";
  GlbFixture fixture;
  fixture.AddMesh(TriangleMesh());
  fixture.Write(file);
  ModelAsset model;
  EXPECT_TRUE(GltfLoader::Load(file, model));
  EXPECT_EQ(model.parts.size(), 1u);
  std::filesystem::remove(file);
  // The model still holds the part from the first load, so the last check shows that a failed load
  // empties it.
  const Status missing = GltfLoader::Load(file, model);
  EXPECT_EQ(missing.name(), "MODEL_MISSING");
  EXPECT_NE(missing.message().find(file.string()), std::string::npos);
  EXPECT_TRUE(model.parts.empty());
}

TEST(GltfLoaderTest, AModelCannotMakeTheGameReadAnotherFile) {
  // The file holds exactly the buffer the model asks for, so only the refusal can stop it.
  const std::filesystem::path outside = std::filesystem::temp_directory_path() / "scene3d_outside.bin";
  GlbFixture fixture;
  fixture.AddMesh(TriangleMesh());
  std::ofstream(outside, std::ios::binary)
      .write(reinterpret_cast<const char*>(fixture.bin.data()), static_cast<std::streamsize>(fixture.bin.size()));
  // Bytes keeps this entry instead of writing its own, and clearing bin leaves the binary chunk
  // out, so the external file is the only source of the data.
  fixture.json["buffers"] = {{{"byteLength", fixture.bin.size()}, {"uri", outside.string()}}};
  fixture.bin.clear();
  ModelAsset model;
  const Status status = LoadFixture(fixture, model);
  std::filesystem::remove(outside);
  EXPECT_FALSE(status);
  EXPECT_NE(status.message().find(outside.string()), std::string::npos) << status.message();
}

// One kind of damage. breakIt edits the JSON before it is serialised; breakBytes alters the
// finished file, for faults in the framing that the JSON cannot express. Either may be null.
struct BrokenCase {
  const char* what;
  std::function<void(GlbFixture&)> breakIt;
  std::function<std::vector<std::uint8_t>(std::vector<std::uint8_t>)> breakBytes = nullptr;
};

TEST(GltfLoaderTest, BrokenFilesFailWithOneLineNamingTheFile) {
  // Each case spoils one thing in a sound triangle. Its positions need 36 bytes, so a count of
  // 1000 asks for 12000, and an offset of 32 leaves only 4 in the view. 1e39 is a valid JSON
  // number but exceeds the largest float, about 3.4e38.
  const BrokenCase cases[] = {
      {"positions past the buffer", [](GlbFixture& f) { f.json["accessors"][0]["count"] = 1000; }},
      {"an accessor offset past its view", [](GlbFixture& f) { f.json["accessors"][0]["byteOffset"] = 32; }},
      {"a view past the buffer", [](GlbFixture& f) { f.json["bufferViews"][0]["byteLength"] = 4096; }},
      {"an index past the vertices",
       [](GlbFixture& f) {
         // The triangle has three vertices, so 9 is out of range. Accessor 3 holds the indices;
         // its type and count still fit the new view.
         const std::uint16_t bad[] = {0, 1, 9};
         f.json["accessors"][3]["bufferView"] = f.AddView(bad, sizeof bad);
       }},
      {"a missing accessor", [](GlbFixture& f) { f.json["meshes"][0]["primitives"][0]["indices"] = 42; }},
      {"a node that is its own child", [](GlbFixture& f) { f.json["nodes"][0]["children"] = {0}; }},
      {"a position past the float range", [](GlbFixture& f) { f.json["nodes"][0]["translation"] = {1e39, 0, 0}; }},
      {"no meshes", [](GlbFixture& f) { f.json["scenes"][0]["nodes"] = nlohmann::json::array(); }},
      {"a texture without an image",
       [](GlbFixture& f) {
         // The material and texture must exist and be linked to the primitive, so that the missing
         // image is the only broken link.
         f.json["textures"] = {{{"source", 5}}};
         f.json["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
         f.json["meshes"][0]["primitives"][0]["material"] = 0;
       }},
      {"not a glb", nullptr, [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{'{', '}', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}; }},
      {"cut short", nullptr, [](std::vector<std::uint8_t> b) { b.resize(b.size() / 2); return b; }},
      {"a chunk longer than the file", nullptr,
       [](std::vector<std::uint8_t> b) {
         // Bytes 12 to 15 hold the JSON chunk's length, low byte first, so it now claims at least
         // 65535 bytes.
         b[12] = 0xFF;
         b[13] = 0xFF;
         return b;
       }},
      {"a binary chunk four bytes past the end", nullptr,
       [](std::vector<std::uint8_t> b) {
         // The library leaves the chunk's header out of its bound and read past the buffer.
         const std::size_t binary = 20 + (b[12] | b[13] << 8 | b[14] << 16);
         // The JSON text starts at byte 20, after the 12-byte file header and its own 8-byte chunk
         // header. The binary chunk's length field follows the text, and its data begins 8 bytes
         // later.
         std::uint32_t stated = b[binary] | b[binary + 1] << 8 | b[binary + 2] << 16;
         EXPECT_EQ(b.size(), binary + 8 + stated) << "the binary chunk ends the file";
         stated += 4;
         for (int i = 0; i < 4; ++i) b[binary + i] = static_cast<std::uint8_t>(stated >> (8 * i));
         return b;
       }},
      {"a length field past the end", nullptr,
       [](std::vector<std::uint8_t> b) {
         // Byte 8 is the low byte of the file's total length. Padding makes that total a multiple
         // of four, so the byte is at most 252 and adding one cannot wrap.
         ++b[8];
         return b;
       }},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    GlbFixture fixture;
    fixture.AddMesh(TriangleMesh());
    if (c.breakIt) c.breakIt(fixture);
    std::vector<std::uint8_t> bytes = fixture.Bytes();
    if (c.breakBytes) bytes = c.breakBytes(bytes);
    ModelAsset model;
    const Status status = GltfLoader::LoadFromMemory(bytes, "pieces/Broken.glb", model);
    EXPECT_FALSE(status);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(status.message().rfind("model pieces/Broken.glb: ", 0), 0u) << status.message();
    EXPECT_EQ(status.message().find('\n'), std::string::npos) << status.message();
    EXPECT_TRUE(model.parts.empty());
  }
}

}  // namespace
}  // namespace platform::testing
