/*
 * Registers the selection and layout widgets under string names, together with the members that
 * can be set from a scene description. Each Field call pairs a text key with a member pointer, so
 * a key has to stay the same for as long as descriptions use it.
 */
#include "toolkit/widgets/SelectionComponents.h"

#include "platform/tween/EaseCodec.h"
#include "toolkit/widgets/AnimatedGridLayout.h"
#include "toolkit/widgets/ChoiceListing.h"
#include "toolkit/widgets/SlidingSelectorIndicator.h"
#include "toolkit/widgets/ToggleButton.h"

namespace toolkit {

void SelectionComponents::Register(platform::ComponentRegistry& registry) {
  // Only settings are listed. The current and previous selection, the subscribers and the names
  // given to PopulateOptions belong to the running listing and are left out.
  registry.Register<ChoiceListing>("ChoiceListing")
      .Field("ChildToTurnOn", &ChoiceListing::ChildToTurnOn)
      .Field("ChildToTurnOff", &ChoiceListing::ChildToTurnOff)
      .Field("ScaleUpWhenSelected", &ChoiceListing::ScaleUpWhenSelected)
      .Field("DefaultSelection", &ChoiceListing::DefaultSelection)
      .Field("CenterOnSelected", &ChoiceListing::CenterOnSelected);
  // The resting offset is no field, because OnStart reads it from the indicator's own position in
  // the scene.
  registry.Register<SlidingSelectorIndicator>("SlidingSelectorIndicator")
      .Field("AnimationDuration", &SlidingSelectorIndicator::AnimationDuration)
      .Field("Easing", &SlidingSelectorIndicator::Easing)
      .Field("OptionButtonList", &SlidingSelectorIndicator::OptionButtonList);
  registry.Register<ToggleButton>("ToggleButton")
      .Field("States", &ToggleButton::States)
      .Field("CurrentState", &ToggleButton::CurrentState)
      .Field("Text", &ToggleButton::Text);
  registry.Register<AnimatedGridLayout>("AnimatedGridLayout")
      .Field("Refresh", &AnimatedGridLayout::Refresh)
      .Field("ReadMe_Note", &AnimatedGridLayout::ReadMe_Note)
      .Field("VerticalGrow", &AnimatedGridLayout::VerticalGrow)
      .Field("Columns", &AnimatedGridLayout::Columns)
      .Field("DesiredCellHeightOrWidth", &AnimatedGridLayout::DesiredCellHeightOrWidth)
      .Field("AnimCollapseDuration", &AnimatedGridLayout::AnimCollapseDuration)
      .Field("AnimCollapse", &AnimatedGridLayout::AnimCollapse);
}

}  // namespace toolkit
