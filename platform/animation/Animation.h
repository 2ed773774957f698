#pragma once
// Animation: the simple clip player. Clips are played by name; the empty name is
// the default clip (`clip`, else the first of the list).
#include <string>
#include <string_view>

#include "platform/animation/ClipPlayer.h"

namespace platform {

class Animation final : public ClipPlayer {
 public:
  std::string clip;  // the default clip's name; empty: the first clip

  // The clip of that name, or the default clip for ""; null when there is none.
  const AnimationClip* GetClip(std::string_view name) const;
  // Plays the clip from its start; false (logged) when there is no such clip.
  bool Play(std::string_view name = "");
};

}  // namespace platform
