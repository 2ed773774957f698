/*
 * Binds scene field names to the media components. A field with a setter gets two functions, one
 * that reads it from JSON and one that copies it to a clone; both go through the setter, so its
 * side effects and limits hold there too. Plain public members are bound by pointer.
 */
#include "platform/media/MediaComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoImage.h"
#include "platform/media/VideoPlayer.h"

namespace platform {

void MediaComponents::Register(ComponentRegistry& registry) {
  registry.Register<AudioSource>("AudioSource")
      .Field(
          "volume",
          [](const nlohmann::json& value, AudioSource& source, FieldContext& context) {
            float volume = 1.0f;
            Status status = FieldCodec<float>::Read(value, volume, context);
            // Applied only when reading worked, so a bad value leaves the source as it was and the
            // status goes back to the caller. A volume of 3.0 is read without change here and
            // clamped to 1.0 by SetVolume.
            if (status.ok()) source.SetVolume(volume);
            return status;
          },
          [](const AudioSource& from, AudioSource& to, const CloneMap&) { to.SetVolume(from.volume()); })
      .Field(
          "mute",
          [](const nlohmann::json& value, AudioSource& source, FieldContext& context) {
            bool mute = false;
            Status status = FieldCodec<bool>::Read(value, mute, context);
            if (status.ok()) source.SetMute(mute);
            return status;
          },
          [](const AudioSource& from, AudioSource& to, const CloneMap&) { to.SetMute(from.mute()); })
      .Field("loop", &AudioSource::loop);
  registry.Register<VideoPlayer>("VideoPlayer").Field("isLooping", &VideoPlayer::isLooping);
  registry.Register<VideoImage>("VideoImage")
      .Field(
          "color",
          [](const nlohmann::json& value, VideoImage& image, FieldContext& context) {
            Color color;
            Status status = FieldCodec<Color>::Read(value, color, context);
            // The colour is private to the graphic's setter, so it is read into a local first.
            if (status.ok()) image.SetColor(color);
            return status;
          },
          [](const VideoImage& from, VideoImage& to, const CloneMap&) { to.SetColor(from.color()); })
      .Field("raycastTarget", &VideoImage::raycastTarget)
      .Field("player", &VideoImage::player);
}

}  // namespace platform
