/*
 * Installs the sound and video back ends for windowed runs; the video decoder goes in whether or
 * not the mixer opens, and if it does not, no audio device is installed here.
 */
#include "app/MediaBackEnds.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/FfmpegVideoDecoder.h"
#include "platform/media/MixerAudioDevice.h"
#include "platform/media/VideoDecoder.h"

namespace app {

void MediaBackEnds::InstallForWindow() {
  platform::Status status;
  if (auto mixer = platform::MixerAudioDevice::Open(status)) {
    platform::AudioDevice::Install(std::move(mixer));
    platform::Log::Info("tabbychess: sound through the SDL mixer");
  } else {
    platform::Log::Warning("tabbychess: " + status.message() + "; the game goes on silent");
  }
  platform::VideoDecoder::Install(std::make_shared<platform::FfmpegVideoDecoder>());
}

}  // namespace app
