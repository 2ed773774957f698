/*
 * Turns the bytes of a .glb into a ModelAsset in three stages: the container's lengths are
 * checked, tinygltf parses it into its own model, and that model is converted part by part. The
 * conversion walks the node tree from the scene's roots, multiplying placements on the way down,
 * and bakes each triangle primitive's vertices with the resulting matrix. Accessor data goes
 * through one bounds check before it is copied. Failures travel up as a Status, gaining context at
 * each level, and the caller's asset is filled only once everything has succeeded.
 */
#include "platform/render/GltfLoader.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/GlmConvert.h"

namespace platform {

namespace {

// Bounds the recursion of AddNode. Roots start at depth 0 and depth 64 still passes, so a chain of
// up to 65 nodes loads.
constexpr int kMaxNodeDepth = 64;

// One status name covers all faulty content; MODEL_MISSING is kept for a file that cannot be
// opened. The text gains prefixes as it travels up, for example "model a.glb: mesh 2: accessor 5
// has no buffer".
Status Broken(const std::string& what) { return Status::Error("MODEL_BROKEN", what); }

// External files are never read: every buffer and image must be inside the .glb.
bool NoFileExists(const std::string&, void*) { return false; }
// Hands the path back as it came, so nothing such as a home directory or an environment variable
// is expanded in it.
std::string NoExpand(const std::string& path, void*) { return path; }
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err != nullptr) *err += "refers to the outside file '" + path + "'; only embedded data is read\n";
  return false;
}
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err != nullptr) *err += "writing is not allowed\n";
  return false;
}

// Bytes of one accessor, checked against its view and buffer before any is read.
struct AccessorBytes {
  // Points into a buffer owned by the tinygltf model, so it is valid only while that model lives
  // and its buffers stay unchanged.
  const std::uint8_t* data = nullptr;
  std::size_t count = 0;
  // Bytes from the start of one element to the start of the next; larger than the element itself
  // when attributes are interleaved.
  std::size_t stride = 0;
  int componentType = 0;
  int components = 0;
};

// Follows accessor, buffer view and buffer in turn, checking each index before using it, since the
// indices come straight from the file. `out` is written only on success.
Status ViewOf(const tinygltf::Model& model, int accessorIndex, AccessorBytes& out) {
  if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= model.accessors.size()) {
    return Broken("accessor " + std::to_string(accessorIndex) + " does not exist");
  }
  const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
  const std::string which = "accessor " + std::to_string(accessorIndex);
  if (accessor.sparse.isSparse) return Broken(which + " is sparse, which is not supported");
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
  if (components <= 0 || componentSize <= 0) return Broken(which + " has an unknown type");
  if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size()) {
    return Broken(which + " has no buffer view");
  }
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
    return Broken(which + " has no buffer");
  }
  const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
  const std::uint64_t element = static_cast<std::uint64_t>(components) * static_cast<std::uint64_t>(componentSize);
  // A stride of 0 means the elements are tightly packed, so three floats then step by 12 bytes.
  const std::uint64_t stride = view.byteStride != 0 ? view.byteStride : element;
  const std::uint64_t viewEnd = static_cast<std::uint64_t>(view.byteOffset) + view.byteLength;
  const std::uint64_t start = static_cast<std::uint64_t>(view.byteOffset) + accessor.byteOffset;
  const std::uint64_t count = accessor.count;
  // glTF strides are at most 252 bytes; the bound also keeps the products below from overflowing.
  if (stride < element || stride > 256 || viewEnd > buffer.size() || count > buffer.size()) {
    return Broken(which + " lies outside its buffer");
  }
  // The last element needs only its own bytes, not a whole stride: 3 elements of 12 bytes at
  // stride 24 need 24 * 2 + 12 = 60 bytes, not 72. With a count of 0 the test is skipped, because
  // count - 1 would wrap round.
  if (count > 0 && start + stride * (count - 1) + element > viewEnd) return Broken(which + " lies outside its buffer");
  out = {buffer.data() + start, static_cast<std::size_t>(count), static_cast<std::size_t>(stride),
         accessor.componentType, components};
  return {};
}

// Integer types are scaled to 0..1, so a byte of 51 becomes 0.2 and 255 becomes 1. ReadVectors
// lets through only the three types handled here, so the default is not reached from it.
float ComponentAsFloat(const std::uint8_t* at, int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float value;
      // Copied rather than read through a cast pointer, because the file's offsets need not leave
      // the value aligned for a float.
      std::memcpy(&value, at, sizeof value);
      return value;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return static_cast<float>(*at) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t value;
      std::memcpy(&value, at, sizeof value);
      return static_cast<float>(value) / 65535.0f;
    }
    default:
      return 0.0f;
  }
}

// Float vectors of `components` each; normalised byte and short texture coordinates too.
Status ReadVectors(const tinygltf::Model& model, int accessorIndex, int components, bool allowNormalised,
                   std::vector<float>& out) {
  AccessorBytes bytes;
  if (Status status = ViewOf(model, accessorIndex, bytes); !status) return status;
  const bool isFloat = bytes.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
  const bool isNormalised = bytes.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                            bytes.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
  // Positions and normals are asked for with allowNormalised false and so must be floats; only
  // texture coordinates may be bytes or shorts.
  if (bytes.components != components || !(isFloat || (allowNormalised && isNormalised))) {
    return Broken("accessor " + std::to_string(accessorIndex) + " does not hold the expected vectors");
  }
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(bytes.componentType));
  // The output is packed whatever the stride of the source. With interleaved data at stride 24,
  // vertex 2 is read from byte 48 and lands in out[6] to out[8] for three components.
  out.resize(bytes.count * static_cast<std::size_t>(components));
  for (std::size_t i = 0; i < bytes.count; ++i) {
    const std::uint8_t* element = bytes.data + i * bytes.stride;
    for (int c = 0; c < components; ++c) {
      out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] =
          ComponentAsFloat(element + c * componentSize, bytes.componentType);
    }
  }
  return {};
}

// Widens every index to 32 bits. Whether an index points at an existing vertex is not decided here
// but by Mesh::Validate in AddPrimitive, which knows the vertex count.
Status ReadIndices(const tinygltf::Model& model, int accessorIndex, std::vector<std::uint32_t>& out) {
  AccessorBytes bytes;
  if (Status status = ViewOf(model, accessorIndex, bytes); !status) return status;
  if (bytes.components != 1) return Broken("accessor " + std::to_string(accessorIndex) + " is not a list of indices");
  out.resize(bytes.count);
  for (std::size_t i = 0; i < bytes.count; ++i) {
    const std::uint8_t* at = bytes.data + i * bytes.stride;
    switch (bytes.componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        out[i] = *at;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t value;
        std::memcpy(&value, at, sizeof value);
        out[i] = value;
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        std::memcpy(&out[i], at, sizeof(std::uint32_t));
        break;
      default:
        return Broken("accessor " + std::to_string(accessorIndex) + " has indices of an unknown type");
    }
  }
  return {};
}

// The node's placement relative to its parent. A full matrix wins over separate translation,
// rotation and scale; a property that is absent leaves its step out, so a bare node gives the
// identity.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    glm::dmat4 m;
    // glTF and glm use the same element order, so the values are copied straight across without a
    // transpose.
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = node.matrix[static_cast<std::size_t>(i)];  // column-major
    return glm::mat4(m);
  }
  // Built as translation * rotation * scale, so a vertex is scaled first, then rotated, then
  // moved. Changing the order of these steps would, for instance, scale the translation too.
  glm::mat4 m(1.0f);
  if (node.translation.size() == 3) {
    m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
  }
  if (node.rotation.size() == 4) {
    // glTF stores a quaternion as x, y, z, w while this constructor takes w first: the file's [0,
    // 0, 0, 1] becomes (1, 0, 0, 0), no rotation.
    const glm::quat q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
    m *= glm::mat4_cast(glm::normalize(q));
  }
  if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

// Carries the state of one conversion: the path of nodes being visited and the textures already
// made. It holds references to the model and the output, so both must outlive it. After an error
// it is not meant to go on, as the failed node stays in visiting_.
class Builder {
 public:
  Builder(const tinygltf::Model& model, ModelAsset& out) : model_(model), out_(out) {}

  Status AddNode(int nodeIndex, const glm::mat4& parent, int depth) {
    if (nodeIndex < 0 || static_cast<std::size_t>(nodeIndex) >= model_.nodes.size()) {
      return Broken("node " + std::to_string(nodeIndex) + " does not exist");
    }
    // insert reports false when the node is already on the current path, which means a cycle;
    // without this test a node listing itself as a descendant would recurse endlessly.
    if (depth > kMaxNodeDepth || !visiting_.insert(nodeIndex).second) {
      return Broken("node " + std::to_string(nodeIndex) + " is its own ancestor");
    }
    const tinygltf::Node& node = model_.nodes[static_cast<std::size_t>(nodeIndex)];
    // The parent stands on the left so that the node's own placement is applied first and the
    // ancestors' after it. The mirror of x is not part of this matrix; AddPrimitive applies it
    // last.
    const glm::mat4 world = parent * NodeMatrix(node);
    if (node.mesh >= 0) {
      if (Status status = AddMesh(node.mesh, world); !status) return status;
    }
    for (int child : node.children) {
      if (Status status = AddNode(child, world, depth + 1); !status) return status;
    }
    // Taken off again once its subtree is done, so the set holds only the current path. A node
    // reached by two separate branches is therefore not an error and adds its parts twice.
    visiting_.erase(nodeIndex);
    return {};
  }

  // Needs meshIndex to be 0 or more, as the cast would turn a negative one into a huge number;
  // AddNode tests for that and Build counts up from 0.
  Status AddMesh(int meshIndex, const glm::mat4& world) {
    if (static_cast<std::size_t>(meshIndex) >= model_.meshes.size()) {
      return Broken("mesh " + std::to_string(meshIndex) + " does not exist");
    }
    for (const tinygltf::Primitive& primitive : model_.meshes[static_cast<std::size_t>(meshIndex)].primitives) {
      // A mode of -1 means the file gave none, and glTF's default is triangles. Strips and fans
      // are skipped here as well.
      if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;  // points and lines: not drawn
      if (Status status = AddPrimitive(primitive, world); !status) {
        return Status::Error(status.name(), "mesh " + std::to_string(meshIndex) + ": " + status.message());
      }
    }
    return {};
  }

 private:
  // Reads and checks all attributes first, then bakes the vertices, and appends the part last, so
  // a primitive that fails adds nothing to the output.
  Status AddPrimitive(const tinygltf::Primitive& primitive, const glm::mat4& world) {
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) return Broken("a primitive has no positions");
    std::vector<float> positions, normals, uvs;
    if (Status status = ReadVectors(model_, position->second, 3, false, positions); !status) return status;
    const std::size_t vertexCount = positions.size() / 3;
    if (auto found = primitive.attributes.find("NORMAL"); found != primitive.attributes.end()) {
      if (Status status = ReadVectors(model_, found->second, 3, false, normals); !status) return status;
    }
    if (auto found = primitive.attributes.find("TEXCOORD_0"); found != primitive.attributes.end()) {
      if (Status status = ReadVectors(model_, found->second, 2, true, uvs); !status) return status;
    }
    // An empty list means the attribute is absent or its accessor has no elements; either way it
    // is treated as missing, not as a mismatch.
    if (!normals.empty() && normals.size() / 3 != vertexCount) return Broken("normals and positions differ in count");
    if (!uvs.empty() && uvs.size() / 2 != vertexCount) return Broken("texture coordinates and positions differ in count");

    Mesh mesh;
    // The inverse transpose keeps normals perpendicular under uneven scale. With a scale of (2, 1,
    // 1) the normal (1, 1, 0) becomes (0.5, 1, 0), which is still at right angles to the surface
    // direction (1, -1, 0), now (2, -1, 0). The length changes, hence the Normalized() below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    mesh.positions.reserve(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
      const glm::vec4 p = world * glm::vec4(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2], 1.0f);
      // Tested after the transform, so it catches bad numbers in the vertex data and in the node
      // matrices, and products too large for a float. One such vertex would spoil the bounds.
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        return Broken("a vertex position is not a finite number");
      }
      mesh.positions.push_back({-p.x, p.y, p.z});  // mirror x into the left-handed world
      if (!normals.empty()) {
        const glm::vec3 n = normalMatrix * glm::vec3(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
        mesh.normals.push_back(Vector3{-n.x, n.y, n.z}.Normalized());
      }
      if (!uvs.empty()) mesh.uvs.push_back({uvs[2 * i], uvs[2 * i + 1]});
    }
    if (primitive.indices >= 0) {
      if (Status status = ReadIndices(model_, primitive.indices, mesh.indices); !status) return status;
    } else {
      // Without indices the vertices are taken in order, three to a triangle: six vertices give
      // (0, 1, 2) and (3, 4, 5).
      mesh.indices.resize(vertexCount);
      for (std::size_t i = 0; i < vertexCount; ++i) mesh.indices[i] = static_cast<std::uint32_t>(i);
    }
    // Must come before the normals are computed, because that work follows the indices and they
    // have not been compared with the vertex count until now.
    if (Status status = mesh.Validate(); !status) return Broken(status.message());
    if (mesh.normals.empty()) mesh.RecalculateNormals();
    mesh.RecalculateBounds();

    ModelPart part;
    if (Status status = MaterialOf(primitive.material, part.material); !status) return status;
    // The first part sets the box outright; encapsulating into the default box would mix that
    // box's own extent into the result.
    if (out_.parts.empty()) {
      out_.bounds = mesh.bounds();
    } else {
      out_.bounds.Encapsulate(mesh.bounds());
    }
    // The mesh is moved away here, so its bounds have to be read before this line.
    part.mesh = std::make_shared<const Mesh>(std::move(mesh));
    out_.parts.push_back(std::move(part));
    return {};
  }

  // Fills in only what the file states. Without a material, or without a base colour texture, the
  // matching fields of `out` keep the values they came with.
  Status MaterialOf(int materialIndex, Material& out) {
    if (materialIndex < 0) return {};
    if (static_cast<std::size_t>(materialIndex) >= model_.materials.size()) {
      return Broken("material " + std::to_string(materialIndex) + " does not exist");
    }
    const tinygltf::PbrMetallicRoughness& pbr = model_.materials[static_cast<std::size_t>(materialIndex)].pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4) {
      out.color = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                   static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
    }
    const int textureIndex = pbr.baseColorTexture.index;
    if (textureIndex < 0) return {};
    if (static_cast<std::size_t>(textureIndex) >= model_.textures.size()) {
      return Broken("texture " + std::to_string(textureIndex) + " does not exist");
    }
    const int imageIndex = model_.textures[static_cast<std::size_t>(textureIndex)].source;
    if (imageIndex < 0 || static_cast<std::size_t>(imageIndex) >= model_.images.size()) {
      return Broken("texture " + std::to_string(textureIndex) + " has no image");
    }
    // Looked up by image, not by texture, so two textures that use the same image share a single
    // Texture.
    if (auto cached = textures_.find(imageIndex); cached != textures_.end()) {
      out.texture = cached->second;
      return {};
    }
    const tinygltf::Image& image = model_.images[static_cast<std::size_t>(imageIndex)];
    const std::size_t texels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const int bytesPerChannel = image.bits == 16 ? 2 : 1;
    // The size must match exactly, since the copy below relies on it: a 2 x 2 image takes 16 bytes
    // at 8 bits per channel and 32 at 16 bits. An image left without pixels fails here too.
    if (image.width <= 0 || image.height <= 0 || image.component != 4 ||
        image.image.size() != texels * 4 * static_cast<std::size_t>(bytesPerChannel)) {
      return Broken("image " + std::to_string(imageIndex) + " could not be decoded");
    }
    auto texture = std::make_shared<Texture>();
    texture->name = image.name.empty() ? "image " + std::to_string(imageIndex) : image.name;
    texture->width = image.width;
    texture->height = image.height;
    texture->pixels.resize(texels * 4);
    for (std::size_t i = 0; i < texture->pixels.size(); ++i) {
      // 16-bit channels keep their high byte (little-endian: the second).
      texture->pixels[i] = bytesPerChannel == 1 ? image.image[i] : image.image[2 * i + 1];
    }
    textures_[imageIndex] = texture;
    out.texture = std::move(texture);
    return {};
  }

  const tinygltf::Model& model_;
  ModelAsset& out_;
  // The nodes from the root down to the one being added.
  std::unordered_set<int> visiting_;
  // Textures made so far, by image index; parts share them through the pointer.
  std::map<int, std::shared_ptr<const Texture>> textures_;
};

// Chooses where the walk begins. A file without scenes has no placements to follow, so each mesh
// is added once, untransformed.
Status Build(const tinygltf::Model& model, ModelAsset& out) {
  Builder builder(model, out);
  const glm::mat4 identity(1.0f);
  if (model.scenes.empty()) {
    for (std::size_t i = 0; i < model.meshes.size(); ++i) {
      if (Status status = builder.AddMesh(static_cast<int>(i), identity); !status) return status;
    }
  } else {
    // A negative defaultScene means the file names none, and the first scene is used.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (static_cast<std::size_t>(sceneIndex) >= model.scenes.size()) return Broken("the default scene does not exist");
    for (int node : model.scenes[static_cast<std::size_t>(sceneIndex)].nodes) {
      if (Status status = builder.AddNode(node, identity, 0); !status) return status;
    }
  }
  // Reached when everything was skipped or the scene is empty; a successful load therefore has at
  // least one part.
  if (out.parts.empty()) return Broken("no triangle meshes");
  return {};
}

// Reads a little-endian number; the caller guarantees four bytes at `at`. The top byte is widened
// to unsigned before the shift, as shifting it as an int could reach the sign bit.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The library reads chunks by the lengths the file states; a length past the end
// would have it read past the buffer.
Status CheckChunks(const std::vector<std::uint8_t>& bytes) {
  // The total length stands at byte 8 of the 12-byte header, so the caller must have made sure
  // that the header is complete.
  const std::size_t length = ReadU32(bytes, 8);
  if (length != bytes.size()) {
    return Broken("it says it is " + std::to_string(length) + " bytes long but has " + std::to_string(bytes.size()));
  }
  for (std::size_t at = 12; at < length;) {
    if (length - at < 8) return Broken("a chunk's header is cut short");
    const std::size_t chunk = ReadU32(bytes, at);
    // Written as a subtraction from what is left, which the test above keeps from going below
    // zero. In a file of 120 bytes the first chunk, at 12, may hold at most 100.
    if (chunk > length - at - 8) return Broken("a chunk runs past the end of the file");
    at += 8 + chunk;
  }
  return {};
}

// Keeps error messages to one line, as the header promises: "a\nb\n" becomes "a". Trailing line
// ends go first.
std::string FirstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (const std::size_t newline = text.find('\n'); newline != std::string::npos) text.resize(newline);
  return text;
}

}  // namespace

Status GltfLoader::Load(const std::filesystem::path& file, ModelAsset& out) {
  out = {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Status::Error("MODEL_MISSING", "model " + file.string() + ": cannot open the file");
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadFromMemory(bytes, file.string(), out);
}

Status GltfLoader::LoadFromMemory(const std::vector<std::uint8_t>& bytes, const std::string& name, ModelAsset& out) {
  // Cleared at the start, so after any failure the caller holds an empty model and not the
  // previous one.
  out = {};
  auto fail = [&name](const Status& cause) {
    return Status::Error(cause.name(), "model " + name + ": " + cause.message());
  };
  // The size test comes first because the comparison, and then CheckChunks, read from the 12-byte
  // header.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "glTF", 4) != 0) {
    return fail(Broken("not a binary glTF file (.glb)"));
  }
  // The size is handed to the library as an unsigned int, which would cut off a larger value.
  if (bytes.size() > 0xFFFFFFFFu) return fail(Broken("larger than a .glb can be"));
  if (Status status = CheckChunks(bytes); !status) return fail(status);
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({&NoFileExists, &NoExpand, &NoRead, &NoWrite, nullptr});
  tinygltf::Model model;
  std::string error, warning;
  bool loaded = false;
  try {
    // Returns false and fills `error` on bad content. A standard exception ends up the same way:
    // its text becomes the error and `loaded` stays false.
    loaded = loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), static_cast<unsigned int>(bytes.size()));
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!loaded) return fail(Broken(error.empty() ? "unreadable" : FirstLine(error)));
  // Built in a local asset and moved out only when complete, so an error halfway never shows the
  // caller some of the parts.
  ModelAsset built;
  if (Status status = Build(model, built); !status) return fail(status);
  out = std::move(built);
  return {};
}

}  // namespace platform
