/*
 * Opens clips as FFmpeg streams that share the clip's bytes.
 */
#include "platform/media/FfmpegVideoDecoder.h"

extern "C" {
#include <libavutil/log.h>
}

#include "platform/media/FfmpegVideoStream.h"

namespace platform {

FfmpegVideoDecoder::FfmpegVideoDecoder() { av_log_set_level(AV_LOG_QUIET); }

std::unique_ptr<VideoStream> FfmpegVideoDecoder::Open(const VideoClip& clip, Status& status) {
  auto stream = std::make_unique<FfmpegVideoStream>(clip.shared(), clip.name(), status);
  // The constructor reports failure only through status; a half-built stream is freed on return.
  if (!status.ok()) return nullptr;
  return stream;
}

}  // namespace platform
