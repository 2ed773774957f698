/*
 * Advances a timer at each fixed step and sets the first child's local position from its sine,
 * with x and z at 0.
 */
#include "toolkit/util/OscillatorSine.h"

#include <cmath>

#include "platform/core/Runtime.h"

namespace toolkit {

void OscillatorSine::OnStart() { Timer = runtime().random().Range(0.0f, OneCycleDuration); }

void OscillatorSine::OnFixedUpdate() {
  Timer += runtime().time().fixedDeltaTime;
  // Subtracting keeps the overshoot, so the rhythm does not drift.
  if (Timer > OneCycleDuration) Timer -= OneCycleDuration;
  if (transform().childCount() == 0) return;
  transform().GetChild(0).SetLocalPosition({0.0f, Amplitude * std::sin(Timer / OneCycleDuration * kTurn), 0.0f});
}

}  // namespace toolkit
