#pragma once
// CameraControl: publishes the main camera and converts between world, screen and
// viewport points; screen points go to the ground plane (y = 0) along the camera's
// ray. The latest one created is the published one.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Ray.h"

namespace toolkit {

class CameraControl : public platform::Component {
 public:
  static platform::Camera* Camera() { return camera_.get(); }
  static CameraControl* Instance() { return instance_.get(); }

  void OnCreate() override;

  // Pixels, z the distance in front of the camera; zero without a camera.
  static platform::Vector3 WorldToScreen(platform::Vector3 worldPos);
  // 0 to 1 across the view; zero without a camera.
  static platform::Vector3 WorldToScreenNormalised(platform::Vector3 worldPos);
  // Where the ray through that screen point meets the ground, or zero when it
  // meets it nowhere in front of the camera.
  platform::Vector3 ScreenToWorld(platform::Vector3 mouseposition) const;
  platform::Vector3 ScreenToWorld_MousePos() const;
  platform::Vector3 ScreenToWorld_Center() const;

  // The ray's meeting point with the plane y = 0 ahead of its origin, or zero.
  static platform::Vector3 GroundPoint(const platform::Ray& ray);

 private:
  static inline platform::Ref<platform::Camera> camera_;
  static inline platform::Ref<CameraControl> instance_;
};

}  // namespace toolkit
