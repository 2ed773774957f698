#pragma once
// FfmpegVideoDecoder: videos decoded by libavformat and libavcodec straight from
// the clip's bytes in memory, converted to RGBA by libswscale.
#include "platform/media/VideoDecoder.h"

namespace platform {

class FfmpegVideoDecoder final : public VideoDecoder {
 public:
  // Silences FFmpeg's own console lines: failures reach the log through statuses.
  FfmpegVideoDecoder();
  std::unique_ptr<VideoStream> Open(const VideoClip& clip, Status& status) override;
};

}  // namespace platform
