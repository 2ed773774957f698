#pragma once
// LifeBar: a value against a maximum, drawn as the horizontal scale of a sprite
// and, when there is a text, as a whole percentage ("50%").
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace toolkit {

class LifeBar : public platform::Component {
 public:
  void SetMaxLife(float maxlife) { MaxLife = maxlife; }
  float Life() const { return _Life; }
  // Not clamped; redraws.
  void SetLife(float life);
  // Clamped to [0, MaxLife].
  void ChangeLife(float change);

  float MaxLife = 1.0f;  // positive
  platform::Ref<platform::Image> LifeSprite;
  platform::Ref<platform::Label> PercentText;

 private:
  float _Life = 0.0f;
};

}  // namespace toolkit
