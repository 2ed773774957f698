#pragma once
// Makes the canvas components known to scene descriptions:
//   "RectTransform"  anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot  ([x, y])
//   "CanvasGroup"    alpha, interactable, blocksRaycasts, ignoreParentGroups
//   "Canvas"         renderMode ("ScreenSpaceOverlay" | "WorldSpace"), sortingOrder, referenceResolution
//   "Mask"           (clips what is below it)
//   "Image"          color, raycastTarget, sprite (a key of SpriteAssets), preserveAspect,
//                    imageType ("Simple" | "Sliced" | "Filled"), fillMethod ("Horizontal" | "Vertical"),
//                    fillOrigin (0 | 1), fillAmount
//   "Label"          text, fontSize, color, richText, raycastTarget, font, wordWrap,
//                    alignment ("Left" | "Center" | "Right"), verticalAlignment ("Top" | "Middle" |
//                    "Bottom"), overflow ("Overflow" | "Truncate")
//   "Button"         interactable, onClick: [{"target": "Path/To/Object", "method": "Name"}]
//   "EventTrigger"   (listeners are added by code)
namespace platform {

class ComponentRegistry;

class UiComponents {
 public:
  static void Register(ComponentRegistry& registry);
};

}  // namespace platform
