#pragma once
// VideoPlayer: plays a VideoClip on an object, paced in scaled game time, and
// keeps the picture due now in frame(), and as a texture in texture() (what a
// VideoImage draws; a headless run can read its pixels). One clip at a time: Play starts the clip from its
// first frame, replacing what played. At the end a looping player starts again; a
// player that does not loop stops and keeps its last picture. Switching the object
// off stops it.
#include <cstdint>
#include <memory>

#include "platform/content/Texture.h"
#include "platform/core/Component.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/VideoFrame.h"

namespace platform {

class VideoPlayer final : public Component {
 public:
  static constexpr int kMaxFramesPerUpdate = 8;  // a long frame skips pictures instead of decoding them all

  std::shared_ptr<VideoClip> clip;
  bool isLooping = false;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // The picture due now; empty before the first.
  const VideoFrame& frame() const { return shown_; }
  // Goes up each time frame() changes.
  std::uint64_t frameVersion() const { return version_; }
  // The picture due now as a texture (its version follows the pictures); null before the first.
  const std::shared_ptr<const Texture>& texture() const { return textureView_; }

  void OnUpdate() override;
  void OnDisable() override { Stop(); }

 private:
  // Reads the next picture into ahead_; false at the end of the stream.
  bool ReadAhead();
  void Show();

  std::unique_ptr<VideoStream> stream_;
  std::shared_ptr<VideoClip> openClip_;
  VideoFrame shown_;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<const Texture> textureView_;
  VideoFrame ahead_;
  bool hasAhead_ = false;
  bool playing_ = false;
  double time_ = 0.0;
  std::uint64_t version_ = 0;
};

}  // namespace platform
