#pragma once
// Teaches a content system the media asset types: "AudioClip" (a WAV or Ogg
// Vorbis file, decoded by the current AudioDevice) and "VideoClip" (any video file
// FFmpeg reads, kept as its bytes). Each asset is named after its key.
namespace platform {

class ContentSystem;

class MediaContent {
 public:
  static void Register(ContentSystem& content);
};

}  // namespace platform
