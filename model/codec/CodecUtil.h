#pragma once
// The byte layers of the wire: zlib streams, Base64, digests. Safe from any thread:
// each thread keeps one deflate stream, reset for every call; every other call uses
// its own stream or hasher.
//
// The compressed text is a JSON string literal: a double quote, the Base64 (standard
// alphabet, "=" padding, no line breaks) of a zlib stream (RFC 1950, level 6, header
// 78 9C), a double quote. Compression and decompression failures log one line
// ("Error compressing bytes : ..." / "Error decompressing bytes : ...") and give
// nothing; a text that is not such a literal is a JsonError for the caller.
//
// net/ re-exports this class as net::CodecUtil; it lives here because the messages'
// ToData and the records' FromData need it and model/ must not depend on net/.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/codec/Types.h"

namespace model {

class CodecUtil {
 public:
  // Received text never inflates beyond this; more is treated as a hostile stream.
  static constexpr std::size_t kMaxInflatedBytes = 16u * 1024u * 1024u;
  static constexpr std::size_t kInflateChunk = 8192;

  static std::optional<Bytes> Compress(std::span<const std::uint8_t> bytes);
  static std::optional<Bytes> Compress(std::string_view text);
  static Text CompressAsString(std::span<const std::uint8_t> bytes);
  static Text CompressAsString(std::string_view text);

  static std::optional<Bytes> Decompress(std::span<const std::uint8_t> bytes);
  // `byteString` is the JSON text of a byte array: a quoted Base64 literal, or null.
  static std::optional<Bytes> Decompress(std::string_view byteString);
  static Text DecompressAsString(std::span<const std::uint8_t> bytes);
  static Text DecompressAsString(std::string_view byteString);

  // Lowercase hexadecimal digests of the text's UTF-8 bytes.
  static std::string Md5(std::string_view text);
  static std::string Sha1(std::string_view text);
  static std::string Sha256(std::string_view text);
  static std::string ToHashString(std::span<const std::uint8_t> hash);

  static std::string Base64Encode(std::string_view text);
  static std::string Base64Decode(std::string_view text);  // throws JsonError on invalid Base64
  static std::string Base64FromBytes(std::span<const std::uint8_t> bytes);
  static Bytes BytesFromBase64(std::string_view text);  // throws JsonError on invalid Base64
};

}  // namespace model
