/*
 * Passes an animation's message on to the sound service, which runs the delay itself, and does
 * nothing when there is no service.
 */
#include "toolkit/media/Animation_PlaySoundDuringClip.h"

#include <any>

#include "platform/core/Log.h"
#include "toolkit/media/AudioSystem.h"

namespace toolkit {

Animation_PlaySoundDuringClip::Animation_PlaySoundDuringClip() {
  ReceiveMessage("PlaySound", [this](const std::any& argument) {
    // The cast matches std::string exactly: a message carrying a const char* ends in the error
    // branch.
    if (const auto* name = std::any_cast<std::string>(&argument)) {
      PlaySound(*name);
    } else {
      platform::Log::Error("Animation_PlaySoundDuringClip: PlaySound needs the sound's name");
    }
  });
}

void Animation_PlaySoundDuringClip::PlaySound(const std::string& audioclipname) {
  if (AudioSystem* service = AudioSystem::Instance()) service->PlayOneShot(audioclipname, kDelay, "");
}

}  // namespace toolkit
