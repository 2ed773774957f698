/*
 * Decodes one clip's video stream with FFmpeg, which pulls the bytes through the Read and Seek
 * callbacks. The constructor opens the container, picks a stream and opens its decoder. NextFrame
 * then moves packets from container to decoder until a picture comes out, and Convert turns it
 * into RGBA with a time in seconds. Rewind clears the decoder's state and the flags that end or
 * stop decoding.
 */
#include "platform/media/FfmpegVideoStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr int kIoBufferBytes = 32 * 1024;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

FfmpegVideoStream::FfmpegVideoStream(std::shared_ptr<const std::string> bytes, const std::string& name,
                                     Status& status)
    : bytes_(std::move(bytes)), name_(name) {
  // The buffer must come from av_malloc, because FFmpeg may free it and put another in its place.
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
  io_ = buffer != nullptr ? avio_alloc_context(buffer, kIoBufferBytes, 0, this, &Read, nullptr, &Seek) : nullptr;
  format_ = avformat_alloc_context();
  if (io_ == nullptr || format_ == nullptr) {
    // Without an I/O context nothing else owns the buffer, so it is freed here.
    if (io_ == nullptr) av_free(buffer);
    status = Fail("out of memory", AVERROR(ENOMEM));
    return;
  }
  format_->pb = io_;
  // Tells FFmpeg that the I/O context is the caller's, so closing the input leaves it for the
  // destructor.
  format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  int code = avformat_open_input(&format_, nullptr, nullptr, nullptr);  // frees format_ on failure
  if (code < 0) {
    status = Fail("not a video file", code);
    return;
  }
  if ((code = avformat_find_stream_info(format_, nullptr)) < 0) {
    status = Fail("unreadable streams", code);
    return;
  }
  const AVCodec* decoder = nullptr;
  stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (stream_ < 0 || decoder == nullptr) {
    status = Fail("no video stream", stream_ < 0 ? stream_ : AVERROR_DECODER_NOT_FOUND);
    return;
  }
  const AVStream* video = format_->streams[stream_];
  timeBase_ = av_q2d(video->time_base);
  // Some containers give no start time; their stamps are then counted from 0.
  startStamp_ = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
  codec_ = avcodec_alloc_context3(decoder);
  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (codec_ == nullptr || frame_ == nullptr || packet_ == nullptr) {
    status = Fail("out of memory", AVERROR(ENOMEM));
    return;
  }
  if ((code = avcodec_parameters_to_context(codec_, video->codecpar)) < 0 ||
      (code = avcodec_open2(codec_, decoder, nullptr)) < 0) {
    status = Fail("no decoder", code);
    return;
  }
  status = Status::Ok();
}

// Also runs after a constructor that stopped half way, so members may still be null; the FFmpeg
// free calls accept that. The input is closed before its I/O context because it reads through it.
FfmpegVideoStream::~FfmpegVideoStream() {
  sws_freeContext(scaler_);
  av_packet_free(&packet_);
  av_frame_free(&frame_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
  if (io_ != nullptr) {
    // Frees the buffer the context holds now, which may not be the one first allocated.
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
}

Status FfmpegVideoStream::Fail(const std::string& what, int code) const {
  return Status::Error("VIDEO_BAD_CLIP", name_ + ": " + what + " (" + ErrorText(code) + ")");
}

int FfmpegVideoStream::Read(void* opaque, std::uint8_t* buffer, int size) {
  auto* self = static_cast<FfmpegVideoStream*>(opaque);
  const auto total = static_cast<std::int64_t>(self->bytes_->size());
  const std::int64_t left = total - self->position_;
  // The end is told by AVERROR_EOF, not by a count of 0.
  if (left <= 0) return AVERROR_EOF;
  const auto count = static_cast<int>(std::min<std::int64_t>(left, size));
  std::memcpy(buffer, self->bytes_->data() + self->position_, static_cast<std::size_t>(count));
  self->position_ += count;
  return count;
}

std::int64_t FfmpegVideoStream::Seek(void* opaque, std::int64_t offset, int whence) {
  auto* self = static_cast<FfmpegVideoStream*>(opaque);
  const auto total = static_cast<std::int64_t>(self->bytes_->size());
  std::int64_t target = 0;
  // AVSEEK_FORCE is only a hint that may be mixed into whence, so it is masked out before the
  // cases are compared. AVSEEK_SIZE asks for the length and must not move the position.
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return total;
    case SEEK_SET:
      target = offset;
      break;
    case SEEK_CUR:
      target = self->position_ + offset;
      break;
    case SEEK_END:
      target = total + offset;
      break;
    default:
      return AVERROR(EINVAL);
  }
  // A target equal to the length is allowed; the next Read then reports the end.
  if (target < 0 || target > total) return AVERROR(EINVAL);
  self->position_ = target;
  return target;
}

bool FfmpegVideoStream::NextFrame(VideoFrame& out) {
  if (broken_ || codec_ == nullptr) return false;
  for (;;) {
    // The decoder is asked before more is read, since one packet can yield several pictures or
    // none yet. EAGAIN means it needs another packet.
    int code = avcodec_receive_frame(codec_, frame_);
    if (code == 0) {
      Convert(out);
      av_frame_unref(frame_);
      return !broken_;
    }
    if (code == AVERROR_EOF) return false;
    if (code != AVERROR(EAGAIN)) {
      Log::Error("Video: " + name_ + ": cannot decode (" + ErrorText(code) + ")");
      broken_ = true;
      return false;
    }
    // Once draining, no more packets will come, so asking for one ends the stream instead of
    // looping.
    if (draining_) return false;
    code = av_read_frame(format_, packet_);
    if (code < 0) {
      // The end of the file (or a broken tail): let the decoder hand out what it holds.
      draining_ = true;
      avcodec_send_packet(codec_, nullptr);
      continue;
    }
    // Packets of other streams, such as sound, are read past and dropped.
    if (packet_->stream_index == stream_) {
      code = avcodec_send_packet(codec_, packet_);
      if (code < 0 && code != AVERROR(EAGAIN)) Log::Warning("Video: " + name_ + ": a damaged packet skipped");
    }
    // The same packet is filled on each pass, so its data is released first.
    av_packet_unref(packet_);
  }
}

void FfmpegVideoStream::Convert(VideoFrame& out) {
  const int width = frame_->width;
  const int height = frame_->height;
  // The scaler is reused while size and format stay the same, and rebuilt if they change within
  // the video.
  scaler_ = sws_getCachedContext(scaler_, width, height, static_cast<AVPixelFormat>(frame_->format), width, height,
                                 AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (scaler_ == nullptr || width <= 0 || height <= 0) {
    Log::Error("Video: " + name_ + ": cannot convert its pictures");
    broken_ = true;
    return;
  }
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
  // RGBA is packed into one plane, so only the first entry is used: 640 pixels wide gives rows of
  // 2560 bytes.
  int strides[4] = {width * 4, 0, 0, 0};
  sws_scale(scaler_, frame_->data, frame_->linesize, 0, height, planes, strides);
  const std::int64_t stamp = frame_->best_effort_timestamp;
  // With a time base of 1/90000, a start of 9000 and a stamp of 99000, the time is 1.0 second. A
  // picture without a stamp leaves the time already in the caller's frame.
  out.time = stamp == AV_NOPTS_VALUE ? out.time : static_cast<double>(stamp - startStamp_) * timeBase_;
}

bool FfmpegVideoStream::Rewind() {
  if (codec_ == nullptr) return false;
  // If seeking by the video stream fails, the whole file is tried, at or before time 0.
  if (av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
      avformat_seek_file(format_, -1, INT64_MIN, 0, 0, 0) < 0) {
    return false;
  }
  // Drops pictures held from the old position and takes the decoder out of draining; without it no
  // new packets would be accepted after the end.
  avcodec_flush_buffers(codec_);
  draining_ = false;
  broken_ = false;
  return true;
}

}  // namespace platform
