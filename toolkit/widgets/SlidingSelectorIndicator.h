#pragma once
// SlidingSelectorIndicator: a marker that slides under the option button last
// clicked: it becomes that button's child, keeping where it is drawn, and then
// moves to its own local offset under it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"

namespace toolkit {

class SlidingSelectorIndicator final : public platform::Component {
 public:
  platform::Vector3 LocalOffset{};
  float AnimationDuration = 0.25f;
  platform::Ease Easing = platform::Ease::OutBack;
  platform::Ref<platform::GameObject> LastSelected;
  std::vector<platform::Ref<platform::Button>> OptionButtonList;

  void ButtonSelected();

  void OnStart() override;
  void OnDestroy() override;

 private:
  void SlideUnder(platform::GameObject& option);
};

}  // namespace toolkit
