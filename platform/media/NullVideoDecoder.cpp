/*
 * Hands out streams without pictures and notes the name of each clip opened.
 */
#include "platform/media/NullVideoDecoder.h"

namespace platform {

namespace {

class EmptyStream final : public VideoStream {
 public:
  bool NextFrame(VideoFrame&) override { return false; }
  // Success lets a VideoPlayer keep its stream, so replaying the same clip is not recorded again.
  bool Rewind() override { return true; }
};

}  // namespace

std::unique_ptr<VideoStream> NullVideoDecoder::Open(const VideoClip& clip, Status& status) {
  opened_.push_back(clip.name());
  status = Status::Ok();
  return std::make_unique<EmptyStream>();
}

}  // namespace platform
