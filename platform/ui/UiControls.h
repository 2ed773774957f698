#pragma once
// Makes the canvas controls known to scene descriptions (references are object paths):
//   "Toggle"       interactable, isOn, graphic, group
//   "ToggleGroup"  allowSwitchOff
//   "Slider"       interactable, minValue, maxValue, wholeNumbers, value, fillRect, handleRect,
//                  direction ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
//   "Scrollbar"    interactable, value, size, handleRect, direction
//   "ScrollRect"   content, viewport, horizontal, vertical, movementType ("Unrestricted",
//                  "Elastic", "Clamped"), elasticity, inertia, decelerationRate,
//                  scrollSensitivity, horizontalScrollbar, verticalScrollbar,
//                  horizontalScrollbarVisibility, verticalScrollbarVisibility
//                  ("Permanent", "AutoHide")
//   "InputField"   interactable, readOnly, text, textComponent, placeholder, contentType
//                  ("Standard", "EmailAddress", "Password"), characterLimit, maskCharacter,
//                  and the calls "onEndEdit" and "onSubmit"
//   "HorizontalLayoutGroup", "VerticalLayoutGroup"  padding ([left, right, top, bottom]),
//                  childAlignment ("UpperLeft" .. "LowerRight"), spacing, childControlWidth,
//                  childControlHeight, childForceExpandWidth, childForceExpandHeight
//   "GridLayoutGroup"  padding, childAlignment, cellSize, spacing, startAxis ("Horizontal",
//                  "Vertical"), constraint ("Flexible", "FixedColumnCount", "FixedRowCount"),
//                  constraintCount
//   "ContentSizeFitter"  horizontalFit, verticalFit ("Unconstrained", "MinSize", "PreferredSize")
//   "LayoutElement"  ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight,
//                  flexibleWidth, flexibleHeight
// Every control's value-change event takes scene calls as "onValueChanged".
namespace platform {

class ComponentRegistry;

class UiControls {
 public:
  static void Register(ComponentRegistry& registry);
};

}  // namespace platform
