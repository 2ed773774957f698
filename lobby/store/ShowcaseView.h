#pragma once
// ShowcaseView: films the turning piece showcase with a camera and a light of its own
// into a texture that the screen's window image shows; the menu scene has no camera
// of its own. The camera and the light are children of the screen, so they draw only
// while it is shown.
namespace platform {
class GameObject;
class Image;
class Transform;
}  // namespace platform

namespace lobby {

class ShowcaseView {
 public:
  static constexpr const char* kCameraName = "Showcase Camera";
  static constexpr const char* kLightName = "Showcase Light";
  static constexpr float kFieldOfView = 30.0f;

  // Aims the new camera at `showcase` and shows its picture in `window`, at the
  // window's size on the canvas.
  static void Attach(platform::GameObject& screen, const platform::Transform& showcase, platform::Image& window);
};

}  // namespace lobby
