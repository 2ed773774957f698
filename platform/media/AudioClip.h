#pragma once
// AudioClip: one decoded sound, ready for the audio device that decoded it. The
// samples stay with the device (`native`); the clip itself is a named handle that
// sources play, and a content asset of its own.
#include <memory>
#include <string>

namespace platform {

class AudioClip {
 public:
  AudioClip(std::string name, float length, std::shared_ptr<void> native)
      : name_(std::move(name)), length_(length), native_(std::move(native)) {}

  const std::string& name() const { return name_; }
  // Seconds; 0 when the device does not know.
  float length() const { return length_; }
  // The device's own form of the samples (null for a device that plays nothing).
  const std::shared_ptr<void>& native() const { return native_; }

 private:
  std::string name_;
  float length_;
  std::shared_ptr<void> native_;
};

}  // namespace platform
