#pragma once
// Camera: a view of the 3D scene from its object, looking along the object's
// forward (+z) with its up (+y). Cameras are drawn in increasing depth, each
// first clearing what its clear flags say, and each draws only the objects whose
// layer is in its culling mask.
//
// Screen points are pixels of the camera's screen, (0, 0) at the bottom left and
// y up, as the canvas counts them; viewport points run 0 to 1 across it. The
// window back end sets the screen size; headless it is the canvas's 1080 x 1920.
// A camera with a target texture draws into that texture instead of the window
// (its screen is the texture), for a canvas image to show; pointer rays ignore it.
//
//   Ray ray = camera.ScreenPointToRay({540, 960});
//   if (auto hit = Physics::Raycast(runtime, ray)) ...
#include <cstdint>
#include <memory>

#include <glm/mat4x4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/content/Texture.h"
#include "platform/render/LayerMask.h"
#include "platform/render/Ray.h"

namespace platform {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera final : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // drawing order: lower first
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  std::uint32_t cullingMask = LayerMask::kEverything;
  // Null: the camera draws into the window.
  std::shared_ptr<Texture> targetTexture;

  // Makes the camera draw into a new texture of that size (at least one pixel).
  void SetTargetSize(int width, int height);

  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }
  // Sizes below one pixel are taken as one.
  void SetScreenSize(int width, int height);

  // World to the camera's own space, in GL's convention (the camera looks down -z).
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // z: the distance in front of the camera, along its forward.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector2 ScreenToViewportPoint(Vector2 screen) const;
  // From the near plane through the point, away from the camera.
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ViewportPointToRay(Vector2 viewport) const;
  // Whether the camera draws (and rays from it hit) objects of this layer.
  bool Sees(int layer) const { return LayerMask::Contains(cullingMask, layer); }

 private:
  int pixelWidth_ = 1080;
  int pixelHeight_ = 1920;
};

}  // namespace platform
