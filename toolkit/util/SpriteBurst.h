#pragma once
// SpriteBurst: a puff of small pictures in the 3D scene (a capture, a check, a
// promotion). When it starts, Count facing sprites leave its object outwards and
// upwards at about Speed units a second, fall by Gravity, and fade out over
// Lifetime seconds; then they are hidden. The effect's owner destroys the object.
#include <memory>
#include <vector>

#include "platform/content/Texture.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRenderer.h"

namespace toolkit {

class SpriteBurst : public platform::Component {
 public:
  std::shared_ptr<const platform::Sprite> Sprite;
  platform::Color Color{1, 1, 1, 1};
  int Count = 10;
  float Speed = 2.5f;
  float Size = 0.35f;
  float Lifetime = 0.8f;
  float Gravity = 4.0f;

  void OnStart() override;
  void OnUpdate() override;

  // The burst's sprites as they fly (tests).
  std::vector<platform::SpriteRenderer*> Particles() const;

 private:
  struct Particle {
    platform::Ref<platform::SpriteRenderer> sprite;
    platform::Vector3 velocity;
  };
  std::vector<Particle> particles_;
  float age_ = 0.0f;
};

}  // namespace toolkit
