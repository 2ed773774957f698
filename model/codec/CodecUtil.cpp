/*
 * Packs text or bytes into zlib streams and back, and wraps hashing and Base64 for the model code.
 * The string forms add a layer: compressed bytes travel as a quoted Base64 JSON string, which the
 * text overload of Decompress reads before inflating. Compression and inflation failures are
 * logged here and come back as an empty optional, whereas the plain Base64 decoders let JsonError
 * through. The compressor's only lasting state is one deflate stream per thread, so calls on
 * different threads share nothing.
 */
#include "model/codec/CodecUtil.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <climits>

#include "model/codec/Base64.h"
#include "model/codec/JsonCodec.h"
#include "model/codec/JsonUtil.h"
#include "model/codec/ModelLog.h"

namespace model {
namespace {

constexpr int kLevel = 6;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Copies by length, so zero bytes inside the data survive.
std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::optional<Bytes> CompressFailed(std::string_view reason) {
  ModelLog::Error("Error compressing bytes : " + std::string(reason));
  return std::nullopt;
}

std::optional<Bytes> DecompressFailed(std::string_view reason) {
  ModelLog::Error("Error decompressing bytes : " + std::string(reason));
  return std::nullopt;
}

// One deflate stream per thread, reset for each call: setting one up costs more than
// compressing a small payload (its window and hash tables are fresh pages each time).
class ThreadDeflater {
 public:
  // A failed setup is not retried: ready_ stays false and each later Compress on this thread
  // reports failure.
  ThreadDeflater() { ready_ = deflateInit(&stream_, kLevel) == Z_OK; }
  ~ThreadDeflater() {
    if (ready_) deflateEnd(&stream_);
  }
  // A copy would share zlib's internal state with the original, and both destructors would then
  // end it.
  ThreadDeflater(const ThreadDeflater&) = delete;
  ThreadDeflater& operator=(const ThreadDeflater&) = delete;

  // The stream, ready for a new input; null when zlib could not set it up.
  z_stream* Reset() { return ready_ && deflateReset(&stream_) == Z_OK ? &stream_ : nullptr; }

 private:
  // Zeroed so that zlib falls back on its default allocator when deflateInit reads the allocation
  // hooks.
  z_stream stream_{};
  bool ready_ = false;
};

// Returns lowercase hex, or an empty string when OpenSSL reports failure, so a caller can tell the
// two apart by length: MD5 gives 32 characters, SHA-1 40 and SHA-256 64.
std::string Digest(const EVP_MD* type, std::string_view text) {
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), hash, &length, type, nullptr) != 1) return {};
  return CodecUtil::ToHashString({hash, length});
}

}  // namespace

std::optional<Bytes> CodecUtil::Compress(std::span<const std::uint8_t> bytes) {
  // zlib counts available input in an unsigned int; a longer size would be cut short by the cast
  // below.
  if (bytes.size() > UINT_MAX) return CompressFailed("input too large");
  static thread_local ThreadDeflater deflater;
  z_stream* stream = deflater.Reset();
  if (stream == nullptr) return CompressFailed("deflateInit failed");
  // deflateBound gives the worst-case output size for this stream's settings, which is what lets a
  // single deflate call with Z_FINISH complete without a loop.
  Bytes out(deflateBound(stream, static_cast<uLong>(bytes.size())));
  // zlib's field is not const, but deflate only reads the input.
  stream->next_in = const_cast<Bytef*>(bytes.data());
  stream->avail_in = static_cast<uInt>(bytes.size());
  stream->next_out = out.data();
  stream->avail_out = static_cast<uInt>(out.size());
  const int result = deflate(stream, Z_FINISH);
  const std::string reason = stream->msg ? stream->msg : "deflate did not finish";
  // Trims the worst-case buffer to the bytes written. total_out counts this call alone because
  // Reset set it back to zero. Even empty input yields a small valid stream, not an empty result.
  out.resize(stream->total_out);
  if (result != Z_STREAM_END) return CompressFailed(reason);
  return out;
}

std::optional<Bytes> CodecUtil::Compress(std::string_view text) { return Compress(AsBytes(text)); }

Text CodecUtil::CompressAsString(std::span<const std::uint8_t> bytes) {
  const auto compressed = Compress(bytes);
  if (!compressed) return std::nullopt;
  // Appended piecewise: g++ 12 at -O3 misreads `"\"" + text` (a false -Wrestrict).
  const std::string base64 = Base64::Encode(*compressed);
  // The quotes make the result a complete JSON string; nothing needs escaping, as the Base64
  // alphabet has no quote or backslash. For example, 8 compressed bytes become 12 Base64
  // characters and 14 with the quotes.
  std::string quoted;
  quoted.reserve(base64.size() + 2);
  quoted.push_back('"');
  quoted.append(base64);
  quoted.push_back('"');
  return quoted;
}

Text CodecUtil::CompressAsString(std::string_view text) { return CompressAsString(AsBytes(text)); }

// Inflates chunk by chunk, since the stream does not tell its final size in advance. Empty or
// truncated input fails, and output gathered before a failure is dropped.
std::optional<Bytes> CodecUtil::Decompress(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > UINT_MAX) return DecompressFailed("input too large");
  z_stream stream{};
  // inflateInit insists on the zlib header: gzip and raw deflate fail the header check.
  if (inflateInit(&stream) != Z_OK) return DecompressFailed(stream.msg ? stream.msg : "inflateInit failed");
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  Bytes out;
  std::string failure;
  for (;;) {
    // Checked before each chunk is added, so a small input that expands enormously stops within
    // one chunk of the limit.
    if (out.size() >= kMaxInflatedBytes) {
      failure = "inflated size exceeds " + std::to_string(kMaxInflatedBytes) + " bytes";
      break;
    }
    const std::size_t before = out.size();
    out.resize(before + kInflateChunk);
    stream.next_out = out.data() + before;
    stream.avail_out = static_cast<uInt>(kInflateChunk);
    const int result = inflate(&stream, Z_NO_FLUSH);
    // Drops the unused tail of the chunk, so the size is the true byte count and the next pass
    // appends right after it.
    out.resize(before + (kInflateChunk - stream.avail_out));
    if (result == Z_STREAM_END) break;
    if (result == Z_OK) continue;
    // Each call gets a fresh chunk of room, so a lack of progress means the input ran out before
    // the stream's end.
    if (result == Z_BUF_ERROR) {
      failure = "unexpected end of stream";
    } else if (result == Z_NEED_DICT) {
      failure = "stream needs a preset dictionary";
    } else {
      failure = stream.msg ? stream.msg : "inflate failed (" + std::to_string(result) + ")";
    }
    break;
  }
  inflateEnd(&stream);
  if (!failure.empty()) return DecompressFailed(failure);
  // The last chunk can end the stream past the limit. With a limit of 100 and chunks of 40, the
  // loop enters at 80 and may finish at 120, which is refused here; exactly 100 passes.
  if (out.size() > kMaxInflatedBytes) {
    return DecompressFailed("inflated size exceeds " + std::to_string(kMaxInflatedBytes) + " bytes");
  }
  return out;
}

// Takes the quoted Base64 that CompressAsString makes, not raw compressed bytes; those go to the
// span overload.
std::optional<Bytes> CodecUtil::Decompress(std::string_view byteString) {
  const auto bytes = JsonUtil::FromJson<Bytes>(byteString);
  if (!bytes) return std::nullopt;
  return Decompress(std::span<const std::uint8_t>(*bytes));
}

Text CodecUtil::DecompressAsString(std::span<const std::uint8_t> bytes) {
  const auto out = Decompress(bytes);
  if (!out) return std::nullopt;
  return AsText(*out);
}

Text CodecUtil::DecompressAsString(std::string_view byteString) {
  const auto out = Decompress(byteString);
  if (!out) return std::nullopt;
  return AsText(*out);
}

std::string CodecUtil::Md5(std::string_view text) { return Digest(EVP_md5(), text); }
std::string CodecUtil::Sha1(std::string_view text) { return Digest(EVP_sha1(), text); }
std::string CodecUtil::Sha256(std::string_view text) { return Digest(EVP_sha256(), text); }

std::string CodecUtil::ToHashString(std::span<const std::uint8_t> hash) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(hash.size() * 2);
  for (const auto byte : hash) {
    // High half first, two digits per byte, so leading zeros stay: 0x05 gives "05" and 0xAF gives
    // "af".
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

std::string CodecUtil::Base64Encode(std::string_view text) {
  return Base64::Encode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// The result may hold arbitrary bytes, not just readable text; malformed Base64 throws JsonError.
std::string CodecUtil::Base64Decode(std::string_view text) { return AsText(Base64::Decode(text)); }

std::string CodecUtil::Base64FromBytes(std::span<const std::uint8_t> bytes) {
  return Base64::Encode(bytes);
}

Bytes CodecUtil::BytesFromBase64(std::string_view text) { return Base64::Decode(text); }

}  // namespace model
