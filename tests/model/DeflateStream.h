#pragma once
// Compresses text at level 6 with the given zlib window bits (15 zlib, -15 raw
// deflate, 31 gzip), so tests can hand the codec the streams it must refuse.
#include <zlib.h>

#include <string_view>

#include "model/codec/Types.h"

namespace model {

inline Bytes DeflateStream(std::string_view text, int windowBits) {
  z_stream stream{};
  deflateInit2(&stream, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&stream, text.size()) + 32);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace model
