#pragma once
// NullVideoDecoder: decodes nothing and records which clips were opened, for tests
// and runs without pictures. Its streams have no frames.
#include <string>
#include <vector>

#include "platform/media/VideoDecoder.h"

namespace platform {

class NullVideoDecoder final : public VideoDecoder {
 public:
  std::unique_ptr<VideoStream> Open(const VideoClip& clip, Status& status) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace platform
