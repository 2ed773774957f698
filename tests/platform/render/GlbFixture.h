#pragma once
// Writes small binary glTF files for the loader's tests: triangle meshes with
// optional normals, texture coordinates, a base colour and an embedded PNG. The
// JSON and the binary chunk stay open, so a test can break either before Bytes().
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform::testing {

struct GlbMesh {
  std::vector<float> positions;  // x, y, z per vertex (glTF's right-handed space)
  std::vector<float> normals;    // empty: none written
  std::vector<float> uvs;        // empty: none written
  std::vector<std::uint16_t> indices;  // empty: none written
  std::optional<std::array<float, 4>> baseColor;
  std::vector<std::uint8_t> png;  // empty: no texture
};

class GlbFixture {
 public:
  // Adds the mesh, and a node that holds it under the default scene's roots; returns the node's index.
  int AddMesh(const GlbMesh& mesh);
  // Appends bytes to the binary chunk as a new buffer view; returns the view's index.
  int AddView(const void* data, std::size_t size);
  // Adds an accessor over a view; returns its index.
  int AddAccessor(int view, int componentType, const char* type, std::size_t count);

  std::vector<std::uint8_t> Bytes() const;
  void Write(const std::filesystem::path& file) const;

  nlohmann::json json = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", {{{"nodes", nlohmann::json::array()}}}}};
  std::vector<std::uint8_t> bin;
};

// A unit triangle in the x-y plane, counter-clockwise seen from +z.
GlbMesh TriangleMesh();
// A PNG of the given RGBA pixels (rows from the top).
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace platform::testing
