/*
 * Keeps the one decoder that players open clips with.
 */
#include "platform/media/VideoDecoder.h"

#include <utility>

#include "platform/media/NullVideoDecoder.h"

namespace platform {

namespace {

std::shared_ptr<VideoDecoder>& Installed() {
  // Built at first use, so it is ready whichever code asks first.
  static std::shared_ptr<VideoDecoder> decoder = std::make_shared<NullVideoDecoder>();
  return decoder;
}

}  // namespace

VideoDecoder& VideoDecoder::Current() { return *Installed(); }

std::shared_ptr<VideoDecoder> VideoDecoder::Install(std::shared_ptr<VideoDecoder> decoder) {
  // The holder is never left empty, because Current dereferences it unchecked.
  if (decoder == nullptr) decoder = std::make_shared<NullVideoDecoder>();
  return std::exchange(Installed(), std::move(decoder));
}

}  // namespace platform
