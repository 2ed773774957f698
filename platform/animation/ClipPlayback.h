#pragma once
// ClipPlayback: one clip playing once on an object, in the time it is given. It
// applies the curves at each step and sends the events passed since the last one
// (an event exactly at the start is sent when the clip starts). At its length the
// clip stops, its last values kept.
#include <cstdint>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

class ClipPlayback {
 public:
  // Starts `clip` on `root` (copied: the clip may change while it plays).
  void Start(const AnimationClip& clip, GameObject& root);
  void Stop();
  void Advance(float seconds);

  bool playing() const { return playing_; }
  const AnimationClip& clip() const { return clip_; }
  float time() const { return time_; }

 private:
  void Apply();
  // Sends the events in (from, to], or [from, to] when `inclusive`; false when an
  // event stopped or restarted the playback.
  bool Send(float from, float to, bool inclusive);

  AnimationClip clip_;
  Ref<GameObject> root_;
  std::vector<Ref<GameObject>> targets_;  // by curve
  float time_ = 0.0f;
  bool playing_ = false;
  std::uint64_t run_ = 0;  // changes with each start and stop
};

}  // namespace platform
