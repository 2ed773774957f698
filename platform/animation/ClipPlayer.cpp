/*
 * Finds clips by name and feeds each frame's delta time to a single playback, so starting a clip
 * replaces the one that was playing.
 */
#include "platform/animation/ClipPlayer.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

// When names repeat, the first in the list wins.
const AnimationClip* ClipPlayer::FindClip(std::string_view name) const {
  for (const AnimationClip& clip : clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

bool ClipPlayer::PlayClip(const AnimationClip* clip, std::string_view asked) {
  if (clip == nullptr) {
    Log::Error(Describe() + ": no clip '" + std::string(asked) + "'");
    return false;
  }
  playback_.Start(*clip, gameObject());
  return true;
}

void ClipPlayer::OnUpdate() { playback_.Advance(runtime().time().deltaTime); }

}  // namespace platform
