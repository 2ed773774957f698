#pragma once
// AnimationClip: a named stretch of animation of an object and its children:
// curves of transform values, canvas-group alpha and the active state, and
// events that call a method by name on the animated object's components.
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace platform {

enum class AnimatedProperty {
  PositionX, PositionY, PositionZ,
  ScaleX, ScaleY, ScaleZ,
  RotationX, RotationY, RotationZ,  // local Euler angles, degrees
  Alpha,                            // of the target's CanvasGroup
  Active,                           // on above 0.5, switching at the keys
};

struct AnimationBinding {
  std::string path;  // of the target below the animated object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string function;                  // sent as a message to the animated object
  std::optional<std::string> parameter;  // the message's argument, when given
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds
  std::vector<AnimationBinding> curves;
  std::vector<AnimationEvent> events;
};

}  // namespace platform
