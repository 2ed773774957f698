/*
 * Holds the untemplated part of the JSON codec: Base64 text, the date wrapper, error messages and
 * the scalar getters and setters. Bad input leaves as a JsonError, and Rethrow puts one more path
 * step in front each time an enclosing reader catches it. Model records are written through
 * WriteModel and created by name through CreateRegistered, which are the two places here that deal
 * with the discriminator.
 */
#include "model/JsonCodec.h"

#include <array>

#include "model/Model.h"
#include "model/TypeRegistry.h"

namespace model::detail {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet at compile time. Entries start at -1 because 0 is a real digit, the one for
// 'A', so a byte outside the alphabet, '=' included, looks up as negative.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& entry : table) entry = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

// Packs three bytes into 24 bits and cuts them into four 6-bit digits: 4D 61 6E gives 19, 22, 5,
// 46, which is "TWFu". One byte left over gives two digits and "==", two give three digits and
// "=".
std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size() - 2 would wrap round for spans shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i + 1 == bytes.size()) {
    const std::uint32_t v = bytes[i] << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// Reverses Base64Encode four characters at a time; empty text gives no bytes. Whitespace and line
// breaks are rejected like other characters outside the alphabet.
Bytes Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) throw JsonError("invalid Base64: length is not a multiple of 4");
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t v = 0;
    const bool last = i + 4 == text.size();
    for (std::size_t k = 0; k < 4; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      std::int32_t digit = kDecode[c];
      // '=' counts as zero bits only in the padded tail of the last group. In "T=Q=" padding is 1,
      // so the '=' at index 1 keeps its -1 and throws.
      if (c == '=' && last && k >= 4 - padding) digit = 0;
      if (digit < 0) throw JsonError("invalid Base64: unexpected character at " + std::to_string(i + k));
      v = (v << 6) | static_cast<std::uint32_t>(digit);
    }
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    // Padding says how many of the last group's three bytes are real: "TQ==" fills v with 4D0000
    // and yields only 4D.
    if (!last || padding < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (!last || padding < 1) out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

OptDate ReadDate(const Json& in) {
  if (!in.is_object()) return std::nullopt;
  const auto it = in.find("$date");
  if (it == in.end() || !it->is_string()) return std::nullopt;
  return DateText::Parse(it->get_ref<const std::string&>());
}

Json WriteDate(DateTime value) {
  Json out = Json::object();
  out["$date"] = DateText::Format(value);
  return out;
}

std::string_view TypeOfJson(const Json& in) {
  if (in.is_number()) return "number";
  return in.type_name();
}

void Fail(std::string_view expected, const Json& got) {
  throw JsonError("expected " + std::string(expected) + ", got " + std::string(TypeOfJson(got)));
}

// Adds where as the outermost path step. An inner message without a path gets ": " after the step;
// one that already starts with "at " loses that prefix and is joined with a dot, so steps read
// from the outside in.
void Rethrow(std::string_view where, const JsonError& error) {
  // Builds "at matchPlayers.0.matchPlayerLevel: expected an integer, got string".
  const std::string_view inner = error.what();
  std::string text = "at ";
  text += where;
  if (inner.rfind("at ", 0) == 0) {
    text += '.';
    text += inner.substr(3);
  } else {
    text += ": ";
    text += inner;
  }
  throw JsonError(text);
}

void WriteModel(const Model& record, Json& out, bool top) {
  out = Json::object();
  const auto key = record.DiscriminatorKey();
  if (!top || key.empty()) {
    record.WriteFields(out);
    return;
  }
  // The discriminator leads, holding the concrete type name whatever the field held.
  Json body = Json::object();
  // Fields go into a separate object first, so that the type name can be put into out before them.
  record.WriteFields(body);
  out[std::string(key)] = record.TypeName();
  for (auto& [name, value] : body.items()) {
    // A field named like the discriminator is skipped, or it would overwrite the type name just
    // written.
    if (name != key) out[name] = std::move(value);
  }
}

// Returns null when the key is absent or not a string; CreateForRead then falls back to the
// declared class.
std::shared_ptr<Model> CreateRegistered(std::string_view discriminatorKey, const Json& in) {
  const auto it = in.find(discriminatorKey);
  if (it == in.end() || !it->is_string()) return nullptr;
  return TypeRegistry::Instance().Create(it->get_ref<const std::string&>());
}

void FailUnsuitable(std::string_view named, std::string_view wanted) {
  throw JsonError("type " + std::string(named) + " is not a " + std::string(wanted));
}

void FailAbstract(std::string_view wanted) {
  throw JsonError("cannot create an instance of abstract " + std::string(wanted) + ": no known type name");
}

}  // namespace model::detail

namespace model::detail {

// The pointer refers into in, so it must not outlive it. A key that is present with a JSON null
// gives a non-null pointer, which keeps it distinct from a missing key.
const Json* FindKey(const Json& in, std::string_view name) {
  if (!in.is_object()) return nullptr;
  const auto it = in.find(name);
  return it == in.end() ? nullptr : &*it;
}

// A value that is not an object is replaced by an empty one, losing what it held; a missing name
// is inserted.
Json& Slot(Json& out, std::string_view name) {
  if (!out.is_object()) out = Json::object();
  return out[std::string(name)];
}

void SetNull(Json& out) { out = nullptr; }
void SetBool(Json& out, bool value) { out = value; }
void SetSigned(Json& out, std::int64_t value) { out = value; }
void SetUnsigned(Json& out, std::uint64_t value) { out = value; }
void SetDouble(Json& out, double value) { out = value; }
void SetString(Json& out, std::string_view value) { out = std::string(value); }

bool GetBool(const Json& in) {
  if (!in.is_boolean()) Fail("a boolean", in);
  return in.get<bool>();
}

// Returns a reference into in, valid only as long as that value lives unchanged.
const std::string& GetString(const Json& in) {
  if (!in.is_string()) Fail("a string", in);
  return in.get_ref<const std::string&>();
}

double GetDouble(const Json& in) {
  if (!in.is_number()) Fail("a number", in);
  return in.get<double>();
}

namespace {

[[noreturn]] void FailRange(const Json& in) {
  throw JsonError("number " + in.dump() + " does not fit the field's integer type");
}

// 3.0 is an integer; 3.5 and anything beyond 2^bits is not.
bool IntegralDouble(double value, double low, double bound) {
  return std::isfinite(value) && value == std::trunc(value) && value >= low && value < bound;
}

}  // namespace

std::int64_t GetSigned(const Json& in, std::int64_t low, std::int64_t high) {
  // Unsigned must be tested first, since the library also reports unsigned values as integers. No
  // test against low is made here, which relies on low being zero or less.
  if (in.is_number_unsigned()) {
    const auto value = in.get<std::uint64_t>();
    if (value <= static_cast<std::uint64_t>(high)) return static_cast<std::int64_t>(value);
  } else if (in.is_number_integer()) {
    const auto value = in.get<std::int64_t>();
    if (value >= low && value <= high) return value;
  } else if (in.is_number_float()) {
    const double value = in.get<double>();
    // high is 2^k - 1 for the signed types, so high + 1 is exact as a double.
    const double bound = static_cast<double>(high / 2 + 1) * 2.0;
    if (IntegralDouble(value, -bound, bound)) return static_cast<std::int64_t>(value);
  } else {
    Fail("an integer", in);
  }
  FailRange(in);
}

std::uint64_t GetUnsigned(const Json& in, std::uint64_t high) {
  if (in.is_number_unsigned()) {
    const auto value = in.get<std::uint64_t>();
    if (value <= high) return value;
  } else if (in.is_number_integer()) {
    const auto value = in.get<std::int64_t>();
    if (value >= 0 && static_cast<std::uint64_t>(value) <= high) return static_cast<std::uint64_t>(value);
  } else if (in.is_number_float()) {
    const double value = in.get<double>();
    // Same halving as in GetSigned: 255 gives 127 + 1 = 128, doubled to an exclusive bound of 256.
    const double bound = static_cast<double>(high / 2 + 1) * 2.0;
    if (IntegralDouble(value, 0.0, bound)) return static_cast<std::uint64_t>(value);
  } else {
    Fail("an integer", in);
  }
  FailRange(in);
}

}  // namespace model::detail
