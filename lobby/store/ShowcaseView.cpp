/*
 * Builds a camera and a light under the screen, renders the showcase into a texture and puts that
 * texture into the window image as a sprite. The steps depend on each other: the target size sets
 * the aspect that the distance needs, and the window's colour is read before it is overwritten.
 * Each call creates a new pair of objects.
 */
#include "lobby/store/ShowcaseView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lobby {
namespace {

// The row of six pieces, about 7 units wide and 1.5 high around the showcase.
constexpr float kRowHalfWidth = 3.8f;
constexpr float kLookAtHeight = 0.7f;
constexpr float kPitchDegrees = 12.0f;

}  // namespace

void ShowcaseView::Attach(platform::GameObject& screen, const platform::Transform& showcase, platform::Image& window) {
  platform::Runtime& runtime = screen.runtime();
  const auto* rect = window.GetComponent<platform::RectTransform>();
  // The canvas size is cut to whole pixels; a window without a RectTransform gets 1000 by 760.
  const int width = rect != nullptr ? static_cast<int>(rect->sizeDelta.x) : 1000;
  const int height = rect != nullptr ? static_cast<int>(rect->sizeDelta.y) : 760;

  platform::GameObject& cameraObject = runtime.CreateGameObject(kCameraName, &screen.transform());
  auto& camera = cameraObject.AddComponent<platform::Camera>();
  camera.fieldOfView = kFieldOfView;
  // The window's own colour becomes the picture's background, so it has to be taken before
  // SetColor turns the window white below.
  camera.clearColor = window.color();
  camera.SetTargetSize(width, height);
  // Far enough back that the whole row fits the window's width.
  const float halfFov = kFieldOfView * 0.5f * 3.14159265f / 180.0f;
  // Half the row's width divided by the tangent of the half angle and the aspect. For 1000 by 760
  // that is 3.8 / (0.268 * 1.316), about 10.8 units.
  const float distance = kRowHalfWidth / (std::tan(halfFov) * camera.aspect());
  const float pitch = kPitchDegrees * 3.14159265f / 180.0f;
  const platform::Vector3 centre = showcase.position() + platform::Vector3{0.0f, kLookAtHeight, 0.0f};
  // Moves up and back along the pitch angle, so the camera's axis still meets the centre: a
  // distance of 10.8 gives about 2.2 up and 10.5 back. The rotation below must use the same angle.
  cameraObject.transform().SetPosition(centre + platform::Vector3{0.0f, distance * std::sin(pitch), -distance * std::cos(pitch)});
  cameraObject.transform().SetRotation(platform::Quaternion::Euler({kPitchDegrees, 0.0f, 0.0f}));

  platform::GameObject& lightObject = runtime.CreateGameObject(kLightName, &screen.transform());
  lightObject.transform().SetRotation(platform::Quaternion::Euler({40.0f, 30.0f, 0.0f}));
  auto& light = lightObject.AddComponent<platform::Light>();
  light.color = {1.0f, 1.0f, 1.0f, 1.0f};

  // No name: the picture is no content asset.
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->texture = camera.targetTexture;
  sprite->size = {static_cast<float>(width), static_cast<float>(height)};
  sprite->pivot = {0.5f, 0.5f};
  window.sprite = std::move(sprite);
  // White leaves the rendered colours untinted.
  window.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace lobby
