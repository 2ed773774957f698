/*
 * Shows a life value as a sprite's width and a percentage text. ChangeLife goes through SetLife,
 * so both draw the same way.
 */
#include "toolkit/widgets/LifeBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Transform.h"

namespace toolkit {

// 30 of 40 gives scale 0.75 and "75%"; a MaxLife of 0 would divide by zero.
void LifeBar::SetLife(float life) {
  _Life = life;
  const float fraction = life / MaxLife;
  if (platform::Image* sprite = LifeSprite.get()) sprite->transform().SetLocalScale({fraction, 1.0f, 1.0f});
  if (platform::Label* text = PercentText.get()) {
    // Halves go to the even neighbour (50.5 reads 50%).
    const long percent = std::lrint(static_cast<double>(life) * 100.0 / static_cast<double>(MaxLife));
    text->SetText(std::to_string(percent) + "%");
  }
}

void LifeBar::ChangeLife(float change) { SetLife(std::clamp(_Life + change, 0.0f, MaxLife)); }

}  // namespace toolkit
