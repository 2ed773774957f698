/*
 * Builds a glTF model in memory around a single buffer, then writes it out as one binary file.
 * Positions, normals and indices are appended to that buffer in turn, each through a view (a byte
 * range) and an accessor (how to read it). The primitive ties the accessors to the material, and
 * the mesh, node and scene lead down to it by index.
 */
#include "GlbWriter.h"

#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <iostream>

namespace contentgen {

namespace {

// Appends raw bytes to the buffer as one view; returns the view's index.
int AddView(tinygltf::Model& model, const void* data, std::size_t bytes, int target) {
  // Needs the model's first buffer to exist already. Padding comes before the offset is taken, so
  // each view starts on a multiple of 4, as glTF asks for float and 32-bit data: a buffer of 10
  // bytes grows to 12, and the view starts at 12.
  auto& buffer = model.buffers[0].data;
  while (buffer.size() % 4 != 0) buffer.push_back(0);
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = buffer.size();
  view.byteLength = bytes;
  view.target = target;
  const auto* begin = static_cast<const unsigned char*>(data);
  buffer.insert(buffer.end(), begin, begin + bytes);
  model.bufferViews.push_back(view);
  return static_cast<int>(model.bufferViews.size() - 1);
}

// Describes a whole view as typed elements, returning the accessor's index. The count is in
// elements, not bytes: 4 positions are 4, not 12 floats.
int AddAccessor(tinygltf::Model& model, int view, int componentType, std::size_t count, int type) {
  tinygltf::Accessor accessor;
  accessor.bufferView = view;
  accessor.componentType = componentType;
  accessor.count = count;
  accessor.type = type;
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size() - 1);
}

}  // namespace

// The mesh needs one normal for each position, because each index picks from both arrays.
bool GlbWriter::Write(const Mesh& mesh, std::array<float, 4> baseColour, const std::string& name,
                      const std::string& path) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "content_gen";
  model.buffers.resize(1);

  const int positions = AddAccessor(
      model, AddView(model, mesh.positions.data(), mesh.positions.size() * sizeof(Vec3), TINYGLTF_TARGET_ARRAY_BUFFER),
      TINYGLTF_COMPONENT_TYPE_FLOAT, mesh.positions.size(), TINYGLTF_TYPE_VEC3);
  // glTF requires the bounds on the position accessor; viewers use them to frame and cull the
  // model.
  const Vec3 low = mesh.Min(), high = mesh.Max();
  model.accessors[static_cast<std::size_t>(positions)].minValues = {low.x, low.y, low.z};
  model.accessors[static_cast<std::size_t>(positions)].maxValues = {high.x, high.y, high.z};
  const int normals = AddAccessor(
      model, AddView(model, mesh.normals.data(), mesh.normals.size() * sizeof(Vec3), TINYGLTF_TARGET_ARRAY_BUFFER),
      TINYGLTF_COMPONENT_TYPE_FLOAT, mesh.normals.size(), TINYGLTF_TYPE_VEC3);
  // With 4 vertices of three floats and 6 indices, positions take bytes 0 to 47, normals 48 to 95
  // and indices 96 to 119.
  const int indices = AddAccessor(
      model,
      AddView(model, mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t),
              TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
      TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, mesh.indices.size(), TINYGLTF_TYPE_SCALAR);

  tinygltf::Material material;
  material.name = name;
  material.pbrMetallicRoughness.baseColorFactor = {baseColour[0], baseColour[1], baseColour[2], baseColour[3]};
  material.pbrMetallicRoughness.metallicFactor = 0.0;
  material.pbrMetallicRoughness.roughnessFactor = 0.6;
  model.materials.push_back(material);

  tinygltf::Primitive primitive;
  primitive.attributes["POSITION"] = positions;
  primitive.attributes["NORMAL"] = normals;
  primitive.indices = indices;
  primitive.material = 0;
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh gltfMesh;
  gltfMesh.name = name;
  gltfMesh.primitives.push_back(primitive);
  model.meshes.push_back(gltfMesh);

  tinygltf::Node node;
  node.name = name;
  node.mesh = 0;
  model.nodes.push_back(node);
  tinygltf::Scene scene;
  scene.nodes.push_back(0);
  model.scenes.push_back(scene);
  model.defaultScene = 0;

  const std::string part = path + ".part";
  tinygltf::TinyGLTF writer;
  // The flags embed images and buffers, skip pretty printing and choose binary output, so the
  // format does not depend on the ".part" ending.
  if (!writer.WriteGltfSceneToFile(&model, part, true, true, false, true)) {
    std::cerr << "content_gen: cannot write " << path << "\n";
    return false;
  }
  std::error_code error;
  // Renaming only after a complete write means a failed write leaves an earlier file at this path
  // untouched. The error code form reports failure through the return value instead of throwing.
  std::filesystem::rename(part, path, error);
  if (error) std::cerr << "content_gen: cannot write " << path << ": " << error.message() << "\n";
  return !error;
}

}  // namespace contentgen
