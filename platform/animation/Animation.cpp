/*
 * Resolves a name to a clip and plays it; a name that is given but not found does not fall back to
 * the default.
 */
#include "platform/animation/Animation.h"

namespace platform {

const AnimationClip* Animation::GetClip(std::string_view name) const {
  if (!name.empty()) return FindClip(name);
  if (!clip.empty()) return FindClip(clip);
  return clips.empty() ? nullptr : &clips.front();
}

bool Animation::Play(std::string_view name) {
  return PlayClip(GetClip(name), name.empty() ? std::string_view(clip) : name);
}

}  // namespace platform
