#pragma once
// Animator: a clip player whose clips are its controller's list (animationClips),
// each played as the state of the clip's name.
#include <string_view>
#include <vector>

#include "platform/animation/ClipPlayer.h"

namespace platform {

class Animator final : public ClipPlayer {
 public:
  const std::vector<AnimationClip>& animationClips() const { return clips; }
  // Plays the state of that name from its start; false (logged) when there is none.
  bool Play(std::string_view stateName) { return PlayClip(FindClip(stateName), stateName); }
};

}  // namespace platform
