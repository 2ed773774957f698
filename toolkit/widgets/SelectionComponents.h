#pragma once
// Makes the selection and layout widgets known to scene descriptions:
//   "ChoiceListing"             ChildToTurnOn, ChildToTurnOff, ScaleUpWhenSelected,
//                               DefaultSelection, CenterOnSelected
//   "SlidingSelectorIndicator"  AnimationDuration, Easing (an ease's name), OptionButtonList (button paths)
//   "ToggleButton"              States, CurrentState, Text (a label's path)
//   "AnimatedGridLayout"        Refresh, ReadMe_Note, VerticalGrow, Columns, DesiredCellHeightOrWidth,
//                               AnimCollapseDuration, AnimCollapse (an ease's name)
#include "platform/core/ComponentRegistry.h"

namespace toolkit {

class SelectionComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace toolkit
