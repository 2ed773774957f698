/*
 * Turns a camera's placement and lens settings into matrices, and uses them to carry points from
 * world to screen and back. The world-to-screen path goes through the view matrix, the projection
 * and the viewport; rays run the same path backwards through the inverse. Nothing is cached, so
 * changes to the transform or lens fields show in the next call.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/GlmConvert.h"
#include "platform/core/Transform.h"

namespace platform {

void Camera::SetScreenSize(int width, int height) {
  pixelWidth_ = std::max(width, 1);
  pixelHeight_ = std::max(height, 1);
}

void Camera::SetTargetSize(int width, int height) {
  auto texture = std::make_shared<Texture>();
  texture->name = gameObject().name();
  texture->width = std::max(width, 1);
  texture->height = std::max(height, 1);
  texture->renderTarget = true;
  // A new texture object replaces the old one, so holders of the old target keep it and must fetch
  // this one to see later pictures.
  targetTexture = std::move(texture);
  SetScreenSize(width, height);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The camera's own frame without scale, inverted; then z flipped, since the
  // world is left-handed and GL's eye space looks down -z.
  const Transform& node = transform();
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), ToGlm(node.position())) * glm::mat4_cast(ToGlm(node.rotation()));
  return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  // Equal planes would divide by zero in the projection, so far stays at least 0.001 beyond near.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize;
    // With size 5 on a 1080 x 1920 screen, h is 5 and w is 5 * 0.5625 = 2.8125.
    const float w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  const float fov = std::clamp(fieldOfView, 1e-2f, 179.0f);
  return glm::perspective(glm::radians(fov), aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(ToGlm(world), 1.0f);
  const glm::vec4 clip = projectionMatrix() * eye;
  // In perspective, w is zero for a point in the camera's own plane. Behind the camera w is
  // negative and x and y come out mirrored, so check that z is positive.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 viewport = WorldToViewportPoint(world);
  return {viewport.x * static_cast<float>(pixelWidth_), viewport.y * static_cast<float>(pixelHeight_), viewport.z};
}

Vector2 Camera::ScreenToViewportPoint(Vector2 screen) const {
  return {screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_)};
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  const glm::mat4 inverse = glm::inverse(viewProjectionMatrix());
  const float x = viewport.x * 2.0f - 1.0f;
  const float y = viewport.y * 2.0f - 1.0f;
  // NDC z of -1 is the near plane and 1 the far plane; dividing by w undoes the perspective, so
  // one path serves both projections.
  auto unproject = [&inverse, x, y](float ndcZ) {
    const glm::vec4 p = inverse * glm::vec4(x, y, ndcZ, 1.0f);
    return FromGlm(glm::vec3(p) / p.w);
  };
  const Vector3 nearPoint = unproject(-1.0f);
  const Vector3 farPoint = unproject(1.0f);
  return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace platform
