#pragma once
// Makes the canvas components known to scene descriptions:
//   "RectTransform"  anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot  ([x, y])
//   "CanvasGroup"    alpha, interactable, blocksRaycasts, ignoreParentGroups
//   "Image"          color, raycastTarget, sprite, preserveAspect
//   "Label"          text, fontSize, color, richText, raycastTarget, font
//   "Button"         interactable, onClick: [{"target": "Path/To/Object", "method": "Name"}]
//   "EventTrigger"   (listeners are added by code)
namespace platform {

class ComponentRegistry;

class UiComponents {
 public:
  static void Register(ComponentRegistry& registry);
};

}  // namespace platform
