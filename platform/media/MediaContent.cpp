#include "platform/media/MediaContent.h"

#include "platform/content/ContentSystem.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/VideoClip.h"

namespace platform {

namespace {

// The file's bytes, carried from the worker to the main thread.
struct MediaBytes {
  std::shared_ptr<const std::string> bytes;
};

Status KeepBytes(const std::string& bytes, const ContentLocation&, const ContentFetcher&, MediaBytes& out) {
  out.bytes = std::make_shared<const std::string>(bytes);
  return {};
}

}  // namespace

void MediaContent::Register(ContentSystem& content) {
  if (!content.HasType("AudioClip")) {
    // Decoded on the main thread: the device is not shared with the workers.
    content.RegisterType<AudioClip, MediaBytes>(
        "AudioClip", KeepBytes, [](MediaBytes& data, const ContentLocation& at, std::shared_ptr<AudioClip>& out) {
          Status status;
          out = AudioDevice::Current().Decode(*data.bytes, at.key, status);
          return status;
        });
  }
  if (!content.HasType("VideoClip")) {
    content.RegisterType<VideoClip, MediaBytes>(
        "VideoClip", KeepBytes, [](MediaBytes& data, const ContentLocation& at, std::shared_ptr<VideoClip>& out) {
          out = std::make_shared<VideoClip>(at.key, std::move(data.bytes));
          return Status{};
        });
  }
}

}  // namespace platform
