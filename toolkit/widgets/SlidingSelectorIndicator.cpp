/*
 * Slides an indicator to whichever option button was chosen. OnStart adds a listener to each
 * listed button; a click then makes the indicator a child of the selected option and tweens it to
 * its offset there.
 */
#include "toolkit/widgets/SlidingSelectorIndicator.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"

namespace toolkit {

void SlidingSelectorIndicator::OnStart() {
  // Read before any move, since this is the place the indicator returns to under every option.
  LocalOffset = transform().localPosition();
  platform::Ref<SlidingSelectorIndicator> self(this);
  for (const platform::Ref<platform::Button>& button : OptionButtonList) {
    if (!button) continue;
    button->onClick.AddListener([self] {
      if (self) self->ButtonSelected();
    });
  }
  if (platform::Transform* parent = transform().parent()) LastSelected = &parent->gameObject();
}

void SlidingSelectorIndicator::ButtonSelected() {
  // The option comes from the event system's selection, not from the button clicked; with nothing
  // selected the indicator stays put.
  platform::GameObject* option = platform::EventSystem::Of(runtime()).currentSelectedGameObject();
  if (option == nullptr) return;
  SlideUnder(*option);
}

void SlidingSelectorIndicator::SlideUnder(platform::GameObject& option) {
  LastSelected = &option;
  transform().SetParent(&option.transform(), true);
  platform::Tweens::LocalMove(transform(), LocalOffset, AnimationDuration)->SetEase(Easing);
}

void SlidingSelectorIndicator::OnDestroy() {
  for (const platform::Ref<platform::Button>& button : OptionButtonList) {
    if (button) button->onClick.RemoveAllListeners();
  }
}

}  // namespace toolkit
