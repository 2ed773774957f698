#pragma once
// How scene descriptions write animation clips:
//   {"name": "Show", "length": 0.5,
//    "curves": [{"path": "Panel", "property": "localScale.x", "keys": [[0, 0], [0.5, 1]]}, ...],
//    "events": [{"time": 0.5, "function": "Deactivate"}, {"time": 0.1, "function": "PlaySound", "parameter": "CatReady"}]}
// Properties: "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.x|y|z",
// "alpha" (the target's CanvasGroup), "active"; keys are [time, value] in time order.
#include "platform/animation/AnimationClip.h"
#include "platform/core/FieldCodec.h"

namespace platform {

template <>
struct FieldCodec<AnimationClip> : FieldCopyByValue<AnimationClip> {
  static Status Read(const nlohmann::json& value, AnimationClip& out, FieldContext& context);
};

}  // namespace platform
