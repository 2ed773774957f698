#pragma once
// Makes the media components known to scene descriptions:
//   "AudioSource"  volume (0..1), mute, loop
//   "VideoPlayer"  isLooping
// Clips are content, set by code.
namespace platform {

class ComponentRegistry;

class MediaComponents {
 public:
  static void Register(ComponentRegistry& registry);
};

}  // namespace platform
