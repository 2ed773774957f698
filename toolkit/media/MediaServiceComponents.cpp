/*
 * Ties the sound and video types to a runtime by giving the component registry a name for each
 * service or behaviour and the content system the asset types they use.
 */
#include "toolkit/media/MediaServiceComponents.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/media/MediaContent.h"
#include "toolkit/media/Animation_PlaySoundDuringClip.h"
#include "toolkit/media/AudioClipGroup.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/media/ButtonAudio.h"
#include "toolkit/media/VideoSystem.h"

namespace toolkit {

void MediaServiceComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<AudioSystem>("AudioSystem");
  registry.Register<VideoSystem>("VideoSystem");
  registry.Register<ButtonAudio>("ButtonAudio")
      .Field("SoundName", &ButtonAudio::SoundName)
      .Field("Delay", &ButtonAudio::Delay);
  registry.Register<Animation_PlaySoundDuringClip>("Animation_PlaySoundDuringClip");
}

void MediaServiceComponents::RegisterTypes(platform::ContentSystem& content) {
  platform::MediaContent::Register(content);
  // The check keeps a second call from registering the group type again when the content system
  // already has it.
  if (!content.HasType(AudioClipGroup::kTypeName)) AudioClipGroup::RegisterType(content);
}

}  // namespace toolkit
