#pragma once
// Makes the media components known to scene descriptions:
//   "AudioSource"  volume (0..1), mute, loop
//   "VideoPlayer"  isLooping
//   "VideoImage"   color, raycastTarget, player (path to an object with a VideoPlayer;
//                  default: the one on its own object)
// Clips are content, set by code.
namespace platform {

class ComponentRegistry;

class MediaComponents {
 public:
  static void Register(ComponentRegistry& registry);
};

}  // namespace platform
