/*
 * Holds the FFmpeg objects of one open video together with the reading position in its bytes.
 * NextFrame and Rewind drive them, while FFmpeg calls the static Read and Seek back with this
 * object as their opaque pointer.
 */
#pragma once
// FfmpegVideoStream: the first video stream of one clip, read from memory.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Status.h"
#include "platform/media/VideoDecoder.h"

// Declared here so that including this header does not pull in FFmpeg's own.
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwsContext;

namespace platform {

class FfmpegVideoStream final : public VideoStream {
 public:
  // A stream over `bytes` (kept alive by the stream); check `status` before use.
  FfmpegVideoStream(std::shared_ptr<const std::string> bytes, const std::string& name, Status& status);
  ~FfmpegVideoStream() override;
  // A copy would free the same FFmpeg objects twice, and io_ points back at this one object.
  FfmpegVideoStream(const FfmpegVideoStream&) = delete;
  FfmpegVideoStream& operator=(const FfmpegVideoStream&) = delete;

  bool NextFrame(VideoFrame& frame) override;
  bool Rewind() override;

 private:
  static int Read(void* opaque, std::uint8_t* buffer, int size);
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);
  Status Fail(const std::string& what, int code) const;
  void Convert(VideoFrame& out);

  std::shared_ptr<const std::string> bytes_;
  std::string name_;
  // Offset of the next byte Read hands out, kept from 0 to the size of bytes_.
  std::int64_t position_ = 0;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int stream_ = -1;
  double timeBase_ = 0.0;
  std::int64_t startStamp_ = 0;
  // Set once the decoder has been told that no more packets follow.
  bool draining_ = false;
  // Set by a decoding or conversion error; NextFrame then returns false until Rewind clears it.
  bool broken_ = false;
};

}  // namespace platform
