/*
 * Holds the process's audio device in a function-local static that is created on first use;
 * Install replaces null, so Current can dereference it unchecked.
 */
#include "platform/media/AudioDevice.h"

#include <utility>

#include "platform/media/NullAudioDevice.h"

namespace platform {

namespace {

std::shared_ptr<AudioDevice>& Installed() {
  static std::shared_ptr<AudioDevice> device = std::make_shared<NullAudioDevice>();
  return device;
}

}  // namespace

AudioDevice& AudioDevice::Current() { return *Installed(); }

std::shared_ptr<AudioDevice> AudioDevice::Install(std::shared_ptr<AudioDevice> device) {
  if (device == nullptr) device = std::make_shared<NullAudioDevice>();
  // The caller now shares ownership of the former device; dropping the last pointer destroys it.
  return std::exchange(Installed(), std::move(device));
}

}  // namespace platform
