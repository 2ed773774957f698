/*
 * Paces a stream's pictures by game time, always decoding one ahead. Play shows the first picture
 * and reads the next into ahead_; OnUpdate adds up time and shows ahead_ once its time has come.
 */
#include "platform/media/VideoPlayer.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

void VideoPlayer::Play() {
  playing_ = false;
  hasAhead_ = false;
  time_ = 0.0;
  if (clip == nullptr) {
    stream_.reset();
    openClip_.reset();
    return;
  }
  // The same clip replays on its open stream; a new clip, or a stream that cannot rewind, is
  // opened afresh.
  if (stream_ == nullptr || openClip_ != clip || !stream_->Rewind()) {
    Status status;
    stream_ = VideoDecoder::Current().Open(*clip, status);
    openClip_ = clip;
    if (stream_ == nullptr) {
      Log::Error("VideoPlayer: " + status.message());
      return;
    }
  }
  playing_ = true;
  // The first picture shows at once.
  if (ReadAhead()) {
    Show();
    hasAhead_ = ReadAhead();
  } else {
    playing_ = false;
  }
}

void VideoPlayer::Stop() {
  playing_ = false;
  hasAhead_ = false;
  time_ = 0.0;
}

bool VideoPlayer::ReadAhead() { return stream_ != nullptr && stream_->NextFrame(ahead_); }

void VideoPlayer::Show() {
  // Swapping hands the old picture's memory to the next decode.
  std::swap(shown_, ahead_);
  ++version_;
  if (texture_ == nullptr) {
    texture_ = std::make_shared<Texture>();
    textureView_ = texture_;
  }
  if (texture_->name != openClip_->name()) texture_->name = openClip_->name();
  // Same size after the first picture: the copy reuses the texture's pixel memory.
  texture_->width = shown_.width;
  texture_->height = shown_.height;
  texture_->pixels = shown_.rgba;
  ++texture_->version;
}

void VideoPlayer::OnUpdate() {
  if (!playing_) return;
  time_ += runtime().time().deltaTime;
  // After a long frame several pictures may be due; the cap limits the work, and later updates
  // catch up.
  for (int shown = 0; shown < kMaxFramesPerUpdate; ++shown) {
    if (!hasAhead_) {
      // The end: a looping player goes round once a frame's time has passed.
      if (!isLooping) {
        playing_ = false;
        return;
      }
      if (!stream_->Rewind() || !ReadAhead()) {
        Log::Error("VideoPlayer: " + openClip_->name() + " cannot start again");
        playing_ = false;
        return;
      }
      time_ = 0.0;
      hasAhead_ = true;
    }
    // With time_ at 0.03 and the next picture at 0.04, nothing changes yet.
    if (ahead_.time > time_) return;
    Show();
    hasAhead_ = ReadAhead();
  }
}

}  // namespace platform
