/*
 * Draws the scene through its enabled cameras, with one shader program for meshes and sprites
 * alike. Init must succeed before Draw, which drops the buffers of dead meshes, sorts the cameras
 * and runs DrawCamera for each, by way of DrawIntoTarget for those with a texture. Upload fills
 * the mesh cache on demand. Uniforms and GL state carry over from one draw to the next, so each
 * stage sets what the one before it changed. All of it, the destructor included, needs the GL
 * context current.
 */
#include "platform/render/WorldPass.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/GlmConvert.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

namespace {

constexpr float kAmbient = 0.35f;  // the share of a lit colour that shows in the shade

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 mvp;
uniform mat3 normalMatrix;
uniform vec4 uvRect;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = normalMatrix * normal;
  vUv = uvRect.xy + uv * uvRect.zw;
  gl_Position = mvp * vec4(position, 1.0);
}
)";

// Interpolation and the normal matrix change a normal's length, so it is normalized per pixel;
// toLight is used as it comes. Under white light of intensity 1 a white surface shows 0.35 facing
// away, 0.35 + 0.65 * 0.5 = 0.675 at diffuse 0.5, and 1 facing the light.
constexpr const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D image;
uniform vec4 color;
uniform bool lit;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform float ambient;
out vec4 fragColor;
void main() {
  vec4 base = texture(image, vUv) * color;
  if (lit) {
    float diffuse = max(dot(normalize(vNormal), toLight), 0.0);
    base.rgb *= ambient + (1.0 - ambient) * diffuse * lightColor;
  }
  fragColor = base;
}
)";

// Interleaved as Upload sends it: 8 floats, with the members' offsets feeding shader locations 0,
// 1 and 2. A change here has to be matched there and in kVertex.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
};

struct SpriteDraw {
  const SpriteRenderer* renderer;
  float depth;
};

// The sprite's rectangle of its texture as (u, v, width, height); v = 0 is the top row
// and sprite rectangles count from the bottom.
glm::vec4 SpriteUvRect(const Sprite* sprite) {
  if (sprite == nullptr || sprite->texture == nullptr || sprite->texture->width <= 0 || sprite->texture->height <= 0) {
    return {0, 0, 1, 1};
  }
  const auto w = static_cast<float>(sprite->texture->width);
  const auto h = static_cast<float>(sprite->texture->height);
  // The sprite's upper edge gives v: origin.y 64 and height 32 in a 256-high texture give v = 1 -
  // 96 / 256 = 0.625 and a height of 0.125.
  return {sprite->origin.x / w, 1.0f - (sprite->origin.y + sprite->size.y) / h, sprite->size.x / w, sprite->size.y / h};
}

bool Drawn(const Component& component, const Camera& camera) {
  return component.isActiveAndEnabled() && camera.Sees(component.gameObject().layer());
}

}  // namespace

WorldPass::~WorldPass() {
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    glDeleteVertexArrays(1, &gpu.vao);
  }
  if (program_ != 0) glDeleteProgram(program_);
}

Status WorldPass::Init() {
  if (Status s = GlDevice::CompileProgram(kVertex, kFragment, program_); !s) {
    return Status::Error(s.name(), "the 3D pass's shaders: " + s.message());
  }
  uniforms_.mvp = glGetUniformLocation(program_, "mvp");
  uniforms_.normalMatrix = glGetUniformLocation(program_, "normalMatrix");
  uniforms_.color = glGetUniformLocation(program_, "color");
  uniforms_.lit = glGetUniformLocation(program_, "lit");
  uniforms_.toLight = glGetUniformLocation(program_, "toLight");
  uniforms_.lightColor = glGetUniformLocation(program_, "lightColor");
  uniforms_.uvRect = glGetUniformLocation(program_, "uvRect");
  // glUniform calls act on the program in use, so it is selected first. The two values set below
  // stay with the program; unit 0 is the one Draw makes active.
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "image"), 0);
  glUniform1f(glGetUniformLocation(program_, "ambient"), kAmbient);
  quad_ = std::make_shared<const Mesh>(Mesh::Quad());
  return {};
}

// Gives the GPU copy of a mesh, filling it on first use. A cached entry is reused only if its weak
// owner is still this very mesh; otherwise its GL objects are kept and their contents replaced.
// Contents are not compared, so a mesh must not change after its first upload. The reference stays
// valid while other meshes are added, until FreeUnused erases the entry.
const WorldPass::GpuMesh& WorldPass::Upload(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  // A mesh freed and another made at its address is a new mesh.
  if (gpu.vao != 0 && gpu.owner.lock() == mesh) return gpu;
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
  }
  std::vector<Vertex> vertices(mesh->positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 p = mesh->positions[i];
    const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3{};
    const Vector2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2{};
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The index buffer binding is recorded in the bound vertex array, so this comes after
  // glBindVertexArray, and the array is unbound before later bindings can alter it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
  gpu.owner = mesh;
  return gpu;
}

// The map holds only weak pointers, so it does not keep a mesh alive; the buffers of one that has
// gone last until the next Draw.
void WorldPass::FreeUnused() {
  std::erase_if(meshes_, [](auto& item) {
    const GpuMesh& gpu = item.second;
    if (!gpu.owner.expired()) return false;
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    glDeleteVertexArrays(1, &gpu.vao);
    return true;
  });
}

std::optional<glm::mat4> WorldPass::MainViewProjection(Runtime& runtime) {
  const Camera* first = nullptr;
  for (const Camera* camera : runtime.FindObjectsOfType<Camera>()) {
    if (camera->enabled() && !camera->targetTexture && (first == nullptr || camera->depth < first->depth)) first = camera;
  }
  if (first == nullptr) return std::nullopt;
  return first->viewProjectionMatrix();
}

void WorldPass::Draw(const RenderContext& context) {
  FreeUnused();
  std::vector<Camera*> cameras;
  for (Camera* camera : context.runtime.FindObjectsOfType<Camera>()) {
    if (camera->enabled()) cameras.push_back(camera);
  }
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  // Texture cameras run first, so meshes and sprites in the window can show the picture made in
  // this same frame.
  for (Camera* camera : cameras) {
    if (camera->targetTexture) DrawIntoTarget(context, *camera);
  }
  for (Camera* camera : cameras) {
    if (!camera->targetTexture) DrawCamera(context, *camera, false);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Borrows the framebuffer binding, viewport and scissor and puts them back, so the window cameras
// that follow draw where they would have. A target with no framebuffer (0) is skipped before
// anything is changed.
void WorldPass::DrawIntoTarget(const RenderContext& context, Camera& camera) {
  const std::shared_ptr<Texture>& target = camera.targetTexture;
  const GLuint framebuffer = context.device.FramebufferOf(target);
  if (framebuffer == 0) return;
  GLint previous = 0;
  GLint viewport[4] = {0, 0, 0, 0};
  GLint scissor[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_SCISSOR_BOX, scissor);
  const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, target->width, target->height);
  // glClear and drawing both obey the scissor box, which would cut the texture's picture to the
  // window's region.
  glDisable(GL_SCISSOR_TEST);
  camera.SetScreenSize(target->width, target->height);
  DrawCamera(context, camera, true);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
  if (scissored == GL_TRUE) glEnable(GL_SCISSOR_TEST);
}

void WorldPass::DrawCamera(const RenderContext& context, Camera& camera, bool intoTexture) {
  if (!intoTexture) {
    camera.SetScreenSize(static_cast<int>(context.letterbox.reference.x),
                         static_cast<int>(context.letterbox.reference.y));
  }
  // A depth clear has no effect while depth writes are off.
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // A texture is read top row first: drawn into one, the picture is turned upside
  // down, which also turns the triangles' winding.
  const glm::mat4 flip = glm::scale(glm::mat4(1.0f), {1.0f, intoTexture ? -1.0f : 1.0f, 1.0f});
  // Meshes make up for that winding change through glFrontFace; a mirrored object drawn into a
  // texture is turned twice and counts as counter-clockwise again.
  const glm::mat4 viewProjection = flip * camera.viewProjectionMatrix();

  Vector3 toLight{0, 1, 0};
  Color lightColor{};
  bool haveLight = false;
  for (const Light* light : context.runtime.FindObjectsOfType<Light>()) {
    if (!light->enabled()) continue;
    toLight = -light->direction();
    lightColor = light->color;
    lightColor = {lightColor.r * light->intensity, lightColor.g * light->intensity, lightColor.b * light->intensity, 1};
    haveLight = true;
    break;
  }
  glUniform3f(uniforms_.toLight, toLight.x, toLight.y, toLight.z);
  glUniform3f(uniforms_.lightColor, lightColor.r, lightColor.g, lightColor.b);
  // The last camera's sprites may have left their own rectangle here; meshes use their uvs
  // unchanged.
  glUniform4f(uniforms_.uvRect, 0, 0, 1, 1);

  // Opaque meshes.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const MeshRenderer* renderer : context.runtime.FindObjectsOfType<MeshRenderer>()) {
    if (!Drawn(*renderer, camera)) continue;
    const std::shared_ptr<const ModelAsset>& model = renderer->model();
    if (model == nullptr) continue;
    const glm::mat4 world = renderer->transform().localToWorldMatrix();
    const glm::mat4 mvp = viewProjection * world;
    // The inverse transpose keeps normals square to the surface under uneven scales: with scale
    // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), not (2, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    // A mirrored object winds its triangles the other way round.
    glFrontFace((glm::determinant(glm::mat3(world)) < 0.0f) != intoTexture ? GL_CW : GL_CCW);
    glUniformMatrix4fv(uniforms_.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // Without a light, lit materials show their plain colour instead of going dark.
    glUniform1i(uniforms_.lit, haveLight && renderer->material.lit ? 1 : 0);
    for (const ModelPart& part : model->parts) {
      const Color tint = renderer->material.color;
      const Color c = part.material.color;
      glUniform4f(uniforms_.color, c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
      // The renderer's own texture replaces that of each part, while its colour multiplies: a tint
      // of 0.5 over a part's 0.8 gives 0.4.
      const auto& texture = renderer->material.texture ? renderer->material.texture : part.material.texture;
      glBindTexture(GL_TEXTURE_2D, context.device.TextureOf(texture));
      const GpuMesh& gpu = Upload(part.mesh);
      glBindVertexArray(gpu.vao);
      glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
      context.device.CountDrawCall();
    }
  }

  // Sprites, farthest first.
  std::vector<SpriteDraw> sprites;
  for (const SpriteRenderer* renderer : context.runtime.FindObjectsOfType<SpriteRenderer>()) {
    if (!Drawn(*renderer, camera)) continue;
    // The object's position stands for the whole sprite, so the order does not follow its corners;
    // equal depths keep the order they were found in.
    sprites.push_back({renderer, camera.WorldToScreenPoint(renderer->transform().position()).z});
  }
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteDraw& a, const SpriteDraw& b) { return a.depth > b.depth; });
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors
  // would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Sprites are still hidden by nearer meshes but leave no depth, so one sprite's transparent
  // parts cannot cut away another.
  glDepthMask(GL_FALSE);
  glUniform1i(uniforms_.lit, 0);
  glBindVertexArray(Upload(quad_).vao);
  for (const SpriteDraw& draw : sprites) {
    const SpriteRenderer& sprite = *draw.renderer;
    const Transform& node = sprite.transform();
    const Sprite* picture = sprite.sprite.get();
    glBindTexture(GL_TEXTURE_2D, context.device.TextureOf(picture != nullptr ? picture->texture : nullptr));
    const glm::vec4 uv = SpriteUvRect(picture);
    glUniform4f(uniforms_.uvRect, uv.x, uv.y, uv.z, uv.w);
    const glm::mat4 size = glm::scale(glm::mat4(1.0f), {sprite.size.x, sprite.size.y, 1.0f});
    glm::mat4 world;
    // A billboard takes the camera's rotation in place of its own, so it lies parallel to the
    // picture plane; its position and world scale still count.
    if (sprite.billboard) {
      world = glm::translate(glm::mat4(1.0f), ToGlm(node.position())) *
              glm::mat4_cast(ToGlm(camera.transform().rotation())) * glm::scale(glm::mat4(1.0f), ToGlm(node.lossyScale())) *
              size;
    } else {
      world = node.localToWorldMatrix() * size;
    }
    const glm::mat4 mvp = viewProjection * world;
    glUniformMatrix4fv(uniforms_.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform4f(uniforms_.color, sprite.color.r, sprite.color.g, sprite.color.b, sprite.color.a);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    context.device.CountDrawCall();
  }
  glDepthMask(GL_TRUE);
}

}  // namespace platform
