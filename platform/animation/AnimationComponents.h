#pragma once
// Makes the clip players known to scene descriptions:
//   "Animation"  clip (the default clip's name), clips: [clip, ...]
//   "Animator"   clips: [clip, ...]
// (a clip as AnimationClipCodec.h writes it).
namespace platform {

class ComponentRegistry;

class AnimationComponents {
 public:
  static void Register(ComponentRegistry& registry);
};

}  // namespace platform
