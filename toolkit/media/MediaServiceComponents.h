#pragma once
// Puts the sound and video services into a runtime's registry:
//   "AudioSystem", "VideoSystem"
//   "ButtonAudio"  SoundName, Delay
//   "Animation_PlaySoundDuringClip"
namespace platform {
class ComponentRegistry;
class ContentSystem;
}  // namespace platform

namespace toolkit {

class MediaServiceComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
  // The media asset types: clips, clip groups and videos.
  static void RegisterTypes(platform::ContentSystem& content);
};

}  // namespace toolkit
