#pragma once
// VideoDecoder: where videos are opened and decoded. A stream hands out frames
// in order; players pace them. FfmpegVideoDecoder in the game, NullVideoDecoder in
// tests and runs without pictures. Main thread only.
#include <memory>
#include <string>

#include "platform/core/Status.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoFrame.h"

namespace platform {

class VideoStream {
 public:
  virtual ~VideoStream() = default;
  // The next frame into `frame`; false at the end (or on a decoding error, logged).
  virtual bool NextFrame(VideoFrame& frame) = 0;
  // Back to the first frame; false when the stream cannot go back.
  virtual bool Rewind() = 0;
};

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  // A stream of `clip`; null and a failed `status` when it cannot be read.
  virtual std::unique_ptr<VideoStream> Open(const VideoClip& clip, Status& status) = 0;

  // The decoder players open clips with; a NullVideoDecoder until one is installed.
  static VideoDecoder& Current();
  // Installs `decoder` (null puts a fresh NullVideoDecoder back); returns the previous one.
  static std::shared_ptr<VideoDecoder> Install(std::shared_ptr<VideoDecoder> decoder);
};

}  // namespace platform
