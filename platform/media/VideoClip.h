#pragma once
// VideoClip: one video file held in memory (any container and codec FFmpeg
// reads), a content asset named after its key. Players open their own stream of it.
#include <memory>
#include <string>

namespace platform {

class VideoClip {
 public:
  VideoClip(std::string name, std::shared_ptr<const std::string> bytes)
      : name_(std::move(name)), bytes_(std::move(bytes)) {}

  const std::string& name() const { return name_; }
  const std::string& bytes() const { return *bytes_; }
  const std::shared_ptr<const std::string>& shared() const { return bytes_; }

 private:
  std::string name_;
  std::shared_ptr<const std::string> bytes_;
};

}  // namespace platform
