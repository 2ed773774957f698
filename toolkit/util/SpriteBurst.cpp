/*
 * Creates the sprites once in OnStart, each with its own velocity, then moves and fades them in
 * OnUpdate. One shared age drives the fade, so they all end together.
 */
#include "toolkit/util/SpriteBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "toolkit/util/Cleanbox.h"

namespace toolkit {

void SpriteBurst::OnStart() {
  platform::Random& random = Cleanbox::RandomSource();
  // The max avoids a division by zero when Count is 0.
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(std::max(1, Count));
  for (int i = 0; i < Count; ++i) {
    platform::GameObject& child = runtime().CreateGameObject("Particle", &transform());
    auto& sprite = child.AddComponent<platform::SpriteRenderer>();
    sprite.sprite = Sprite;
    sprite.color = Color;
    sprite.size = {Size, Size};
    sprite.billboard = true;
    // Spread round the circle, each a little off its place, some steeper than others.
    const float angle = step * (static_cast<float>(i) + random.Range(-0.3f, 0.3f));
    const float speed = Speed * random.Range(0.6f, 1.0f);
    const float rise = random.Range(0.5f, 1.1f);
    particles_.push_back({sprite, platform::Vector3{std::cos(angle), rise, std::sin(angle)} * speed});
  }
}

void SpriteBurst::OnUpdate() {
  const float dt = runtime().time().deltaTime;
  age_ += dt;
  // Falls from 1 to 0: at age 0.2 of 0.8 it is 0.75. A Lifetime of 0 hides the sprites on the
  // first update.
  const float left = Lifetime > 0.0f ? std::clamp(1.0f - age_ / Lifetime, 0.0f, 1.0f) : 0.0f;
  for (Particle& particle : particles_) {
    platform::SpriteRenderer* sprite = particle.sprite.get();
    if (sprite == nullptr) continue;
    if (left <= 0.0f) {
      sprite->gameObject().SetActive(false);
      continue;
    }
    particle.velocity.y -= Gravity * dt;
    platform::Transform& node = sprite->transform();
    node.SetLocalPosition(node.localPosition() + particle.velocity * dt);
    // Taken from Color.a and not from the sprite's present alpha, which would compound the fade.
    sprite->color.a = Color.a * left;
  }
}

std::vector<platform::SpriteRenderer*> SpriteBurst::Particles() const {
  std::vector<platform::SpriteRenderer*> out;
  for (const Particle& particle : particles_) {
    if (platform::SpriteRenderer* sprite = particle.sprite.get()) out.push_back(sprite);
  }
  return out;
}

}  // namespace toolkit
