#pragma once
// ClipPlayer: what the two clip components share: a list of clips, one of them
// playing at a time on the component's object in scaled game time. Switching the
// object off stops the clip.
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/core/Component.h"

namespace platform {

class ClipPlayer : public Component {
 public:
  std::vector<AnimationClip> clips;

  // The clip of that name; null when there is none.
  const AnimationClip* FindClip(std::string_view name) const;
  void Stop() { playback_.Stop(); }
  bool isPlaying() const { return playback_.playing(); }
  bool IsPlaying(std::string_view name) const { return isPlaying() && playback_.clip().name == name; }

  void OnUpdate() override;
  void OnDisable() override { Stop(); }

 protected:
  ClipPlayer() = default;
  // Plays `clip` from its start; null logs that there is no clip `asked` and gives false.
  bool PlayClip(const AnimationClip* clip, std::string_view asked);

 private:
  ClipPlayback playback_;
};

}  // namespace platform
