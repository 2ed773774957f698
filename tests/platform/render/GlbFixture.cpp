/*
 * Builds a binary glTF file from two halves that grow together: a JSON tree, and a byte buffer
 * that the tree's buffer views point into. AddMesh sends each attribute through AddView and
 * AddAccessor, then links material, mesh, node and scene by array index. Bytes pads copies of both
 * halves and frames them as chunks, so a fixture can be edited and serialised again; Write puts
 * those bytes on disk.
 */
#include "GlbFixture.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>

namespace platform::testing {

namespace {

constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;

// Lowest byte first, as GLB requires on every host: 0x4E4F534A comes out as 4A 53 4F 4E, which
// reads "JSON".
void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A key first reached through operator[] is null, so the first item turns it into an array.
void Append(nlohmann::json& list, nlohmann::json item) {
  if (!list.is_array()) list = nlohmann::json::array();
  list.push_back(std::move(item));
}

}  // namespace

// The offset is taken after padding to four bytes, which keeps float data aligned. TriangleMesh
// fills 36 + 36 + 24 + 6 = 102 bytes, so a PNG added next starts at 104. The data must not point
// into bin, because the resize may move it.
int GlbFixture::AddView(const void* data, std::size_t size) {
  while (bin.size() % 4 != 0) bin.push_back(0);
  const std::size_t offset = bin.size();
  bin.resize(offset + size);
  std::memcpy(bin.data() + offset, data, size);
  Append(json["bufferViews"], {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
  return static_cast<int>(json["bufferViews"].size()) - 1;
}

// Count is in elements, not floats or bytes. With no byteOffset written, the accessor starts where
// its view does. Nothing is checked against the view, so a test can describe data that is not
// there.
int GlbFixture::AddAccessor(int view, int componentType, const char* type, std::size_t count) {
  Append(json["accessors"], {{"bufferView", view}, {"componentType", componentType}, {"type", type}, {"count", count}});
  return static_cast<int>(json["accessors"].size()) - 1;
}

// Accessors are numbered in the order written here: positions 0, normals 1, uvs 2, indices 3 for a
// first mesh that has them all. Leaving one out shifts those after it.
int GlbFixture::AddMesh(const GlbMesh& mesh) {
  nlohmann::json primitive = {{"attributes", nlohmann::json::object()}};
  auto floats = [this](const std::vector<float>& values, const char* type, std::size_t per) {
    return AddAccessor(AddView(values.data(), values.size() * sizeof(float)), kFloat, type, values.size() / per);
  };
  primitive["attributes"]["POSITION"] = floats(mesh.positions, "VEC3", 3);
  if (!mesh.normals.empty()) primitive["attributes"]["NORMAL"] = floats(mesh.normals, "VEC3", 3);
  if (!mesh.uvs.empty()) primitive["attributes"]["TEXCOORD_0"] = floats(mesh.uvs, "VEC2", 2);
  if (!mesh.indices.empty()) {
    const int view = AddView(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint16_t));
    primitive["indices"] = AddAccessor(view, kUnsignedShort, "SCALAR", mesh.indices.size());
  }
  // Without a colour or a PNG the primitive names no material at all.
  if (mesh.baseColor || !mesh.png.empty()) {
    nlohmann::json pbr = nlohmann::json::object();
    if (mesh.baseColor) pbr["baseColorFactor"] = *mesh.baseColor;
    if (!mesh.png.empty()) {
      const int view = AddView(mesh.png.data(), mesh.png.size());
      Append(json["images"], {{"bufferView", view}, {"mimeType", "image/png"}});
      Append(json["textures"], {{"source", json["images"].size() - 1}});
      pbr["baseColorTexture"] = {{"index", json["textures"].size() - 1}};
    }
    Append(json["materials"], {{"pbrMetallicRoughness", pbr}});
    primitive["material"] = json["materials"].size() - 1;
  }
  Append(json["meshes"], {{"primitives", {primitive}}});
  Append(json["nodes"], {{"mesh", json["meshes"].size() - 1}});
  const int node = static_cast<int>(json["nodes"].size()) - 1;
  json["scenes"][0]["nodes"].push_back(node);
  return node;
}

std::vector<std::uint8_t> GlbFixture::Bytes() const {
  nlohmann::json full = json;
  std::vector<std::uint8_t> payload = bin;
  while (payload.size() % 4 != 0) payload.push_back(0);
  // A test's own "buffers" entry is kept. Otherwise the length includes the padding: 104 for 102
  // bytes.
  if (!payload.empty() && !full.contains("buffers")) full["buffers"] = {{{"byteLength", payload.size()}}};
  // The JSON is padded with spaces because a parser skips them; zero bytes would be invalid text.
  std::string text = full.dump();
  while (text.size() % 4 != 0) text.push_back(' ');

  // Made from the magic, not inserted into an empty vector: g++ 12 warns falsely of an overflow there.
  std::vector<std::uint8_t> out = {'g', 'l', 'T', 'F'};
  AppendU32(out, 2);
  // File header, then 8 bytes of header per chunk. With no payload the binary chunk is left out
  // altogether.
  const std::size_t total = 12 + 8 + text.size() + (payload.empty() ? 0 : 8 + payload.size());
  AppendU32(out, static_cast<std::uint32_t>(total));
  AppendU32(out, static_cast<std::uint32_t>(text.size()));
  AppendU32(out, 0x4E4F534Au);  // "JSON"
  out.insert(out.end(), text.begin(), text.end());
  if (!payload.empty()) {
    AppendU32(out, static_cast<std::uint32_t>(payload.size()));
    AppendU32(out, 0x004E4942u);  // "BIN\0"
    out.insert(out.end(), payload.begin(), payload.end());
  }
  return out;
}

void GlbFixture::Write(const std::filesystem::path& file) const {
  const std::vector<std::uint8_t> bytes = Bytes();
  // The temporary stream closes at the end of the statement, so the file can be read straight
  // after.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

GlbMesh TriangleMesh() {
  GlbMesh mesh;
  mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  mesh.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  mesh.uvs = {0, 1, 1, 1, 0, 0};
  mesh.indices = {0, 1, 2};
  return mesh;
}

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> out;
  // The callback appends, so the PNG comes out whole even if it arrives in pieces.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

}  // namespace platform::testing
