/*
 * Binds each button to a call that looks up the AudioSystem at the moment of the press.
 */
#include "toolkit/demo/AudioSystemTest.h"

#include "toolkit/media/AudioSystem.h"

namespace toolkit {
namespace {

// Does nothing while there is no AudioSystem, so the buttons can be bound before one exists.
template <class Call>
void WithAudio(Call call) {
  if (AudioSystem* audio = AudioSystem::Instance()) call(*audio);
}

}  // namespace

void AudioSystemTest::Init() {
  BindButton("btn_PlayOneShot", [] { WithAudio([](AudioSystem& audio) { audio.PlayOneShot("ClackGroup"); }); });
  BindButton("btn_PlayDelayed",
             [] { WithAudio([](AudioSystem& audio) { audio.PlayOneShot("CoinsCollect", kDelaySeconds); }); });
  BindButton("btn_PlayMusic", [] { WithAudio([](AudioSystem& audio) { audio.Play("CoinsCollect"); }); });
  BindButton("btn_Stop", [] { WithAudio([](AudioSystem& audio) { audio.Stop(); }); });
}

}  // namespace toolkit
