/*
 * Adds a click listener to the button on the same object and plays SoundName through the current
 * service; having this component is what AudioSystem::ButtonHasAudio tests for.
 */
#include "toolkit/media/ButtonAudio.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "toolkit/media/AudioSystem.h"

namespace toolkit {

void ButtonAudio::OnStart() {
  auto* button = GetComponent<platform::Button>();
  if (button == nullptr) {
    platform::Log::Error("ButtonAudio could not find button component in " + gameObject().name());
    return;
  }
  // The listener may outlive this component, so it holds a Ref that it checks at each click
  // instead of a bare this.
  platform::Ref<ButtonAudio> self(this);
  button->onClick.AddListener([self] {
    if (ButtonAudio* audio = self.get()) audio->PlaySound();
  });
}

void ButtonAudio::PlaySound() {
  AudioSystem* service = AudioSystem::Instance();
  if (service == nullptr) return;
  if (Delay <= 0.0f) {
    service->PlayOneShot(SoundName, "SFX");
  } else {
    service->PlayOneShot(SoundName, Delay, "SFX");
  }
}

}  // namespace toolkit
