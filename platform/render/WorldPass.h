#pragma once
// WorldPass: draws the 3D scene of a runtime in the renderer's world pass.
//
// First the cameras that draw into a texture (Camera::targetTexture), each into its
// own framebuffer; then the window's cameras. Cameras in increasing depth, each:
//   1. clears as its clear flags say (inside the letterbox only)
//   2. opaque meshes: depth test and write, back faces culled, lit by the first
//      active Light (Lambert plus a fixed ambient share), or unlit
//   3. sprites, farthest first: depth test without write, alpha blended, both faces
// Only active objects with enabled renderers on a layer the camera sees are drawn.
// Each camera's screen is the display's reference size, so screen points are the
// canvas's points. GPU buffers are made for a mesh the first time it is drawn and
// freed once no model holds the mesh any more.
//
//   WorldPass pass;            // after the GL context is current
//   if (Status s = pass.Init(); !s) ...
//   renderer.SetWorldPass([&pass](const RenderContext& c) { pass.Draw(c); });
#include <memory>
#include <optional>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "platform/core/Status.h"
#include "platform/render/Mesh.h"

namespace platform {

class Camera;
class Runtime;
struct RenderContext;

class WorldPass {
 public:
  WorldPass() = default;
  ~WorldPass();
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  Status Init();
  void Draw(const RenderContext& context);
  // The view-projection of the first camera (lowest depth), for world-space canvases.
  static std::optional<glm::mat4> MainViewProjection(Runtime& runtime);

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    std::weak_ptr<const Mesh> owner;
  };
  struct Uniforms {
    GLint mvp = -1, normalMatrix = -1, color = -1, lit = -1, toLight = -1, lightColor = -1, uvRect = -1;
  };
  void DrawIntoTarget(const RenderContext& context, Camera& camera);
  void DrawCamera(const RenderContext& context, Camera& camera, bool intoTexture);
  const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  void FreeUnused();

  GLuint program_ = 0;
  Uniforms uniforms_;
  std::shared_ptr<const Mesh> quad_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace platform
