#pragma once
// GlDevice: the GL objects of one context (OpenGL 3.3 core through libepoxy) and
// the draw of a canvas draw list. Made after the context is current, destroyed
// before it goes.
//
// For every pass (the canvases here, the 3D scene in its own pass):
//   - CompileProgram builds a shader program, its log in the status on failure;
//   - TextureOf gives the GL texture of a content Texture, uploading it when it is new
//     or its version changed; a texture no owner keeps is freed at the next BeginFrame;
//   - CountDrawCall adds to the frame's figures (the canvas draw counts its own).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "platform/core/Status.h"

namespace platform {

class DrawList;
struct Texture;

struct FrameStats {
  int drawCalls = 0;
  int quads = 0;
};

class GlDevice {
 public:
  GlDevice() = default;
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  // Builds the canvas shader, the streaming buffers and the white texture.
  Status Init();
  static Status CompileProgram(const char* vertexSource, const char* fragmentSource, GLuint& program);

  GLuint TextureOf(const std::shared_ptr<const Texture>& texture);  // null: the white texel
  // The framebuffer that draws into a render-target texture (with its own depth
  // buffer), made at the texture's size; 0 when the GL cannot make it.
  GLuint FramebufferOf(const std::shared_ptr<const Texture>& texture);
  void BeginFrame();
  // Draws the list with `toClip` taking display units to clip space.
  void Draw(const DrawList& list, const glm::mat4& toClip);
  void CountDrawCall(int quads = 0);
  const FrameStats& stats() const { return stats_; }

 private:
  struct Entry {
    GLuint name = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const Texture> owner;
    GLuint framebuffer = 0;  // render targets only
    GLuint depth = 0;
  };
  static void Free(const Entry& entry);
  GLuint program_ = 0;
  GLint toClipLocation_ = -1;
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint white_ = 0;
  std::unordered_map<const Texture*, Entry> textures_;
  FrameStats stats_;
};

}  // namespace platform
