#pragma once
// A video decoder for tests: every clip is `frames` small grey pictures, one every
// 0.1 s, so that a player reaches the end after frames / 10 seconds of game time.
#include <memory>

#include "platform/media/VideoDecoder.h"

namespace platform::testing {

class SteadyVideos final : public VideoDecoder {
 public:
  explicit SteadyVideos(int frames) : frames_(frames) {}
  std::unique_ptr<VideoStream> Open(const VideoClip&, Status&) override { return std::make_unique<Stream>(frames_); }

 private:
  class Stream final : public VideoStream {
   public:
    explicit Stream(int frames) : frames_(frames) {}
    bool NextFrame(VideoFrame& frame) override {
      if (next_ >= frames_) return false;
      frame.width = frame.height = 2;
      frame.time = 0.1 * next_++;
      frame.rgba.assign(16, 128);
      return true;
    }
    bool Rewind() override {
      next_ = 0;
      return true;
    }

   private:
    int frames_;
    int next_ = 0;
  };
  int frames_;
};

}  // namespace platform::testing
