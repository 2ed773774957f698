#pragma once
// JSON text of the protocol's values, and the compressed text built on it.
//
//   JsonUtil::ToJson(request)                       -> "{\"_class\":\"...\",...}"
//   JsonUtil::FromJson<Match>(text)                 -> Ref<Match> (null for "null")
//   JsonUtil::FromJson<List<Piece>>(text)           -> any field type
//   JsonUtil::CompressJsonAsString(request)         -> "\"eJyr...\"" (quotes included)
//   JsonUtil::DecompressJson<ResponseMessage>(text) -> the reply as its "_class"
//
// Writing is compact: own fields first, then the bases', nulls written, the
// discriminator first on the outermost record. Reading throws JsonError on anything
// malformed; the decompressing reads give null when the compressed layer fails (and
// log the failure there). Safe from any thread.
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/codec/CodecUtil.h"
#include "model/codec/Model.h"

namespace model {

namespace detail {
template <class T>
struct NullableOf {
  using type = std::optional<T>;
};
template <class T>
  requires ModelRecord<T>
struct NullableOf<T> {
  using type = std::shared_ptr<T>;
};
template <class T>
struct NullableOf<std::optional<T>> {
  using type = std::optional<T>;
};
template <class T>
struct NullableOf<std::shared_ptr<T>> {
  using type = std::shared_ptr<T>;
};
}  // namespace detail

// What a read gives for a wanted type: Ref<T> for records, std::optional<T> otherwise.
template <class T>
using Nullable = typename detail::NullableOf<T>::type;

class JsonUtil {
 public:
  // Deeper documents are refused before they are parsed (nothing the server sends
  // nests beyond a dozen levels).
  static constexpr int kMaxDepth = 128;

  template <class T>
  static std::string ToJson(const T& value) {
    Json out;
    detail::Write(value, out, true);
    return Dump(out);
  }
  static std::string ToJson(std::nullptr_t) { return "null"; }

  template <class T>
  static Nullable<T> FromJson(std::string_view json) {
    return ReadAs<T>(Parse(json), true);
  }

  template <class T>
  static Nullable<T> CloneObject(const T& value) {
    return FromJson<T>(ToJson(value));
  }

  // The file's JSON as the given class, by the plain rules: no type-name lookup.
  template <class T>
  static Nullable<T> FromJsonFile(const std::string& filePath) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) throw JsonError("cannot read " + filePath);
    std::ostringstream text;
    text << file.rdbuf();
    return ReadAs<T>(Parse(text.str()), false);
  }

  template <class T>
  static std::optional<Bytes> CompressJson(const T& value) {
    return CodecUtil::Compress(ToJson(value));
  }

  template <class T>
  static Text CompressJsonAsString(const T& value) {
    return CodecUtil::CompressAsString(ToJson(value));
  }

  template <class T>
  static Nullable<T> DecompressJson(std::span<const std::uint8_t> bytes) {
    const auto text = CodecUtil::DecompressAsString(bytes);
    if (!text) return {};
    return FromJson<T>(*text);
  }

  // `byteString` is a compressed text, quotes included. A null text is the caller's
  // error (transports drop empty strings before decoding).
  template <class T>
  static Nullable<T> DecompressJson(const Text& byteString) {
    if (!byteString) throw JsonError("cannot decode a null text");
    const auto text = CodecUtil::DecompressAsString(std::string_view(*byteString));
    if (!text) return {};
    return FromJson<T>(*text);
  }

  // Parses JSON text; JsonError for text that is not one complete JSON value.
  static Json Parse(std::string_view text);
  // Compact text; characters beyond ASCII are written as they are.
  static std::string Dump(const Json& json);

 private:
  template <class T>
  static Nullable<T> ReadAs(const Json& json, bool top) {
    Nullable<T> out{};
    detail::Read(json, out, top);
    return out;
  }
};

}  // namespace model
