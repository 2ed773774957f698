#pragma once
// PossibleDestination: one destination marker of the move input, a pooled copy of
// the marker template. Its first child carries the sprite and the pulse.
#include "match/Square.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/util/OscillatorFade.h"

namespace match {

class PossibleDestination : public platform::Component {
 public:
  Square GridPosition;

  void OnCreate() override { BindParts(); }

  // Stores the square and stands on its tile.
  void SetPosition(Square gridPosition);
  // The sprite's colour and the pulse's base colour.
  void SetColor(platform::Color colour);
  void ResetAnimation();

  platform::SpriteRenderer* sprite() const { return sprite_.get(); }

 private:
  // A copy made from an inactive template is created only once switched on, and the
  // pool colours it in the same call: the parts are looked up on first need too.
  void BindParts();

  platform::Ref<platform::SpriteRenderer> sprite_;
  platform::Ref<toolkit::OscillatorFade> pulse_;
};

}  // namespace match
