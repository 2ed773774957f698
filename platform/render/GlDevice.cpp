/*
 * Draws canvas lists through one shader and a shared pair of streaming buffers, and keeps GL
 * copies of content textures. Init comes before Draw, and BeginFrame opens a frame by clearing the
 * figures and dropping copies whose owners are gone. Draw asks TextureOf for the texture of each
 * batch, which uploads when the cached owner or version differs. Framebuffers for render targets
 * sit in the same cache entries, so they are freed along with their texture. The context must be
 * current throughout, the destructor included.
 */
#include "platform/render/GlDevice.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include <vector>

#include "platform/ui/DrawList.h"
#include "platform/content/Texture.h"

namespace platform {

namespace {

// Attribute locations 0, 1 and 2 must match the pointers set up in Init.
constexpr const char* kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 toClip;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = toClip * vec4(position, 0.0, 1.0);
}
)";

// The texel is multiplied by the vertex colour, so with the white texel a quad shows its plain
// vertex colour.
constexpr const char* kCanvasFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D image;
out vec4 fragColor;
void main() { fragColor = texture(image, vUv) * vColor; }
)";

// The info log of a shader or program (the compiler's or linker's messages).
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte is kept, so data() is a usable buffer even when GL reports no log.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  getLog(object, length, nullptr, log.data());
  return log;
}

// On failure the shader is deleted and set to 0, leaving the caller nothing to free.
Status Compile(GLenum kind, const char* source, GLuint& shader) {
  shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return {};
  const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
  glDeleteShader(shader);
  shader = 0;
  return Status::Error("GL_SHADER_ERROR", (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log);
}

void Upload(GLuint name, const Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A 2 x 2 texture needs 16 bytes; with fewer, GL would read past the end of the vector, so a
  // single transparent texel goes up instead.
  const bool whole = texture.width > 0 && texture.height > 0 &&
                     texture.pixels.size() >= static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
  const std::uint8_t clear[4] = {0, 0, 0, 0};  // a texture without its pixels draws nothing
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, whole ? texture.width : 1, whole ? texture.height : 1, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, whole ? texture.pixels.data() : clear);
  // GL's default minifying filter expects mipmaps, and without them the texture would be
  // incomplete; linear needs just this one level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Storage for a camera to draw into; rows from the bottom, as GL draws them.
void AllocateTarget(GLuint name, const Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, name);
  // Null data reserves storage with undefined contents, so the target has to be cleared or fully
  // drawn before it is shown.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(texture.width, 1), std::max(texture.height, 1), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// The zero checks let a device be destroyed when Init failed partway or was not called.
GlDevice::~GlDevice() {
  for (auto& [id, entry] : textures_) Free(entry);
  if (white_ != 0) glDeleteTextures(1, &white_);
  if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (program_ != 0) glDeleteProgram(program_);
}

// A compile failure leaves `program` as it was; a link failure sets it to 0. Either way no GL
// object is left behind.
Status GlDevice::CompileProgram(const char* vertexSource, const char* fragmentSource, GLuint& program) {
  GLuint vertex = 0;
  GLuint fragment = 0;
  if (Status s = Compile(GL_VERTEX_SHADER, vertexSource, vertex); !s) return s;
  if (Status s = Compile(GL_FRAGMENT_SHADER, fragmentSource, fragment); !s) {
    glDeleteShader(vertex);
    return s;
  }
  program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader just marks it; GL keeps it until the program itself is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return {};
  const std::string log = InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
  glDeleteProgram(program);
  program = 0;
  return Status::Error("GL_SHADER_ERROR", "link: " + log);
}

Status GlDevice::Init() {
  if (Status s = CompileProgram(kCanvasVertex, kCanvasFragment, program_); !s) return s;
  toClipLocation_ = glGetUniformLocation(program_, "toClip");
  glUseProgram(program_);
  // The sampler reads texture unit 0, the unit Draw makes active before binding.
  glUniform1i(glGetUniformLocation(program_, "image"), 0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array remembers this index buffer binding, so Draw gets it back by binding vao_.
  // Unbinding the buffer while vao_ is bound would lose it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, u)));
  glEnableVertexAttribArray(2);
  // Colour bytes are normalised: 255 reaches the shader as 1.0 and 51 as 0.2.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, r)));
  glBindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    return Status::Error("GL_ERROR", "setting up the canvas pass failed (GL error " + std::to_string(error) + ")");
  }
  return {};
}

// Gives the cached GL name, uploading first if needed. An upload leaves the texture bound on the
// active unit, so callers bind the returned name themselves.
GLuint GlDevice::TextureOf(const std::shared_ptr<const Texture>& texture) {
  if (!texture) return white_;
  // Creates an empty entry on first sight; its ownerless state then forces the upload below.
  Entry& entry = textures_[texture.get()];
  if (entry.name == 0) glGenTextures(1, &entry.name);
  // A texture freed and another made at its address is a new texture.
  if (entry.owner.lock() != texture || entry.version != texture->version) {
    if (texture->renderTarget) {
      // A new target (or a resized one): fresh storage and a framebuffer made anew.
      Free(entry);
      entry = Entry{};
      glGenTextures(1, &entry.name);
      AllocateTarget(entry.name, *texture);
    } else {
      // The GL name is kept across versions, and the upload replaces its storage, so the size may
      // change too.
      Upload(entry.name, *texture);
    }
    entry.owner = texture;
    entry.version = texture->version;
  }
  return entry.name;
}

GLuint GlDevice::FramebufferOf(const std::shared_ptr<const Texture>& texture) {
  if (!texture || !texture->renderTarget) return 0;
  // This must come before the entry is read: for a new or changed target, TextureOf frees the old
  // framebuffer and resets the entry, and the check below then builds another.
  const GLuint colour = TextureOf(texture);
  Entry& entry = textures_[texture.get()];
  if (entry.framebuffer != 0) return entry.framebuffer;
  // The caller's framebuffer binding is saved and put back, so asking for a target in the middle
  // of a pass does not redirect its drawing.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenRenderbuffers(1, &entry.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture->width, texture->height);
  glGenFramebuffers(1, &entry.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, entry.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // Both names go back to 0, so the next call tries again. 0 is also the name of the context's
  // default framebuffer, so a caller that binds it draws there.
  if (!complete) {
    glDeleteFramebuffers(1, &entry.framebuffer);
    glDeleteRenderbuffers(1, &entry.depth);
    entry.framebuffer = entry.depth = 0;
  }
  return entry.framebuffer;
}

// The names in the entry are not cleared, so the caller must erase or reset it afterwards, or they
// would be deleted twice.
void GlDevice::Free(const Entry& entry) {
  if (entry.framebuffer != 0) glDeleteFramebuffers(1, &entry.framebuffer);
  if (entry.depth != 0) glDeleteRenderbuffers(1, &entry.depth);
  if (entry.name != 0) glDeleteTextures(1, &entry.name);
}

void GlDevice::BeginFrame() {
  stats_ = {};
  // The weak owner does not keep a texture alive; once the last outside holder lets go, its GL
  // objects are released here.
  std::erase_if(textures_, [](auto& item) {
    if (!item.second.owner.expired()) return false;
    Free(item.second);
    return true;
  });
}

void GlDevice::CountDrawCall(int quads) {
  ++stats_.drawCalls;
  stats_.quads += quads;
}

// Leaves blending on, face culling off and its program in use, so a pass that follows must set the
// state it depends on.
void GlDevice::Draw(const DrawList& list, const glm::mat4& toClip) {
  if (list.batches().empty()) return;
  glUseProgram(program_);
  glUniformMatrix4fv(toClipLocation_, 1, GL_FALSE, glm::value_ptr(toClip));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  // Goes to indexBuffer_ through the binding stored in vao_, so the vertex array must already be
  // bound.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);  // mirrored quads wind the other way
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that coverage adds up properly in a render target: 0.5
  // drawn over 0 stores 0.5, where GL_SRC_ALPHA would store 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  for (const DrawBatch& batch : list.batches()) {
    glBindTexture(GL_TEXTURE_2D, TextureOf(batch.texture));
    // With a buffer bound, the last argument is a byte offset: firstIndex 12 starts at byte 48.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
    // A quad is two triangles, six indices, so 18 indices count as 3 quads.
    CountDrawCall(static_cast<int>(batch.indexCount / 6));
  }
  glBindVertexArray(0);
}

}  // namespace platform
