/*
 * Translates C++ values to and from JSON by choosing a branch at compile time from the field's
 * type. Write and Read recurse through optionals, pointers, vectors and maps until they reach a
 * scalar or a record, whose fields are visited one by one, first its own and then those of each
 * base. Before a record is read its fields are reset, so a key that is absent leaves a zero value
 * and not an older one. Errors from nested values are rethrown with the field name, index or map
 * key in front, which yields a full path.
 */
#pragma once
// How each field type is written to and read from JSON. Records reach this through
// the macros of model/codec/Model.h; callers use JsonUtil. `top` is true only for the
// outermost value of a document and the elements of an outermost list or map: only
// there does a record's discriminator apply.
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/codec/Base64.h"
#include "model/codec/JsonError.h"
#include "model/codec/ModelEnum.h"
#include "model/codec/Types.h"
#include "model/time/DateText.h"

namespace model {

// A declaration is enough, because the code that calls its members sits in templates that are
// instantiated with complete record types.
class Model;

namespace detail {

// These traits match the exact type only, so a const or reference type would not be recognised;
// the callers pass plain value types.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
// Kept apart from IsOptional because an unknown name in an optional enumeration is read as no
// value, where a plain enumeration may throw.
template <class T>
struct IsOptionalEnum : std::false_type {};
template <ModelEnumType E>
struct IsOptionalEnum<std::optional<E>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
// Depends on a template parameter, so a static_assert on it fires only when the unsupported branch
// is really instantiated.
template <class>
inline constexpr bool kAlwaysFalse = false;

// A type qualifies by naming its base in ModelBase and by offering its own fields to a visitor as
// name and member pointer.
template <class T>
concept Record = requires {
  typename T::ModelBase;
  T::VisitOwnFields([](std::string_view, auto) {});
};
// Records derived from Model are written and read through the object's own functions, so a pointer
// to a base still handles the derived fields. Other records are walked statically by the chain
// functions.
template <class T>
concept ModelRecord = Record<T> && std::is_base_of_v<Model, T>;

// Non-template helpers (JsonCodec.cpp).
OptDate ReadDate(const Json& in);            // {"$date": "..."}; anything else is no value
Json WriteDate(DateTime value);
// Used in error texts; integers and fractions are both called "number".
std::string_view TypeOfJson(const Json& in);
[[noreturn]] void Fail(std::string_view expected, const Json& got);
// Throws a new error whose path starts with the given step, followed by the path and message of
// the old one.
[[noreturn]] void Rethrow(std::string_view where, const JsonError& error);
void WriteModel(const Model& record, Json& out, bool top);
// Returns null if the key is missing or is not a string.
std::shared_ptr<Model> CreateRegistered(std::string_view discriminatorKey, const Json& in);
[[noreturn]] void FailUnsuitable(std::string_view named, std::string_view wanted);
[[noreturn]] void FailAbstract(std::string_view wanted);
// JSON access kept out of the templates, so that each record costs little to compile.
const Json* FindKey(const Json& in, std::string_view name);  // null when absent or not an object
Json& Slot(Json& out, std::string_view name);                 // out becomes an object if it is not
void SetNull(Json& out);
void SetBool(Json& out, bool value);
void SetSigned(Json& out, std::int64_t value);
void SetUnsigned(Json& out, std::uint64_t value);
void SetDouble(Json& out, double value);
void SetString(Json& out, std::string_view value);
bool GetBool(const Json& in);                  // throws JsonError
// No decoded text field is longer: a server's one small message could otherwise
// inflate to megabytes per field, held for as long as the record lives.
inline constexpr std::size_t kMaxStringBytes = 1024 * 1024;
const std::string& GetString(const Json& in);  // throws JsonError, also over kMaxStringBytes
double GetDouble(const Json& in);              // throws JsonError
// The float branch assumes that low and high are the two limits of one signed type.
std::int64_t GetSigned(const Json& in, std::int64_t low, std::int64_t high);     // throws JsonError
std::uint64_t GetUnsigned(const Json& in, std::uint64_t high);                   // throws JsonError

// The workers stay out of line: inlined into a record's field fold they turn one
// translation unit listing fifty messages into gigabytes of optimiser work.
#define MODEL_CODEC_OUT_OF_LINE_ [[gnu::noinline]]

// The value a field takes when its key is absent. It is declared ahead because resetting a record
// and zeroing a field call each other.
template <class T>
T Zero();

template <class T>
MODEL_CODEC_OUT_OF_LINE_ void Write(const T& value, Json& out, bool top = false);
template <class T>
MODEL_CODEC_OUT_OF_LINE_ void Read(const Json& in, T& out, bool top = false);

// Per member type, not per record: fifty records with text fields share one reader.
template <class M>
MODEL_CODEC_OUT_OF_LINE_ void WriteMember(const M& member, std::string_view name, Json& out) {
  // Passing false ends the top level here: a record held in a field is written without its
  // discriminator.
  Write(member, Slot(out, name), false);
}

template <class M>
MODEL_CODEC_OUT_OF_LINE_ void ReadMember(const Json& in, std::string_view name, M& member) {
  const Json* value = FindKey(in, name);
  // An absent key leaves the member as it is, which is the zero value set by the reset beforehand.
  // A key that holds null does go through Read, and a plain number then fails.
  if (!value) return;
  try {
    Read(*value, member, false);
  } catch (const JsonError& error) {
    // Adds the field name, so a failure deeper down reports the whole way to it.
    Rethrow(name, error);
  }
}

template <class T>
MODEL_CODEC_OUT_OF_LINE_ void WriteChain(const T& record, Json& out) {
  // Makes sure that a record without fields still becomes {} and not null.
  if (!out.is_object()) out = Json::object();
  T::VisitOwnFields([&](std::string_view name, auto member) { WriteMember(record.*member, name, out); });
  using Base = typename T::ModelBase;
  // Recursion ends at the record whose ModelBase is void. The fields of all levels land in the
  // same flat object.
  if constexpr (!std::is_void_v<Base>) WriteChain<Base>(static_cast<const Base&>(record), out);
}

template <class T>
MODEL_CODEC_OUT_OF_LINE_ void ReadChain(const Json& in, T& record) {
  // Base fields are looked up in the same JSON object, matching the flat form that WriteChain
  // produces.
  T::VisitOwnFields([&](std::string_view name, auto member) { ReadMember(in, name, record.*member); });
  using Base = typename T::ModelBase;
  if constexpr (!std::is_void_v<Base>) ReadChain<Base>(in, static_cast<Base&>(record));
}

template <class T>
MODEL_CODEC_OUT_OF_LINE_ void ResetChain(T& record) {
  T::VisitOwnFields([&](std::string_view, auto member) {
    using Member = std::remove_cvref_t<decltype(record.*member)>;
    // Overrides the defaults from the class declaration: an int member declared with = -1 becomes
    // 0 here.
    record.*member = Zero<Member>();
  });
  using Base = typename T::ModelBase;
  if constexpr (!std::is_void_v<Base>) ResetChain<Base>(static_cast<Base&>(record));
}

template <class T>
T Zero() {
  if constexpr (std::is_same_v<T, DateTime>) {
    // Dates need their own branch, since their zero is kZeroDate and not necessarily a
    // value-initialised DateTime.
    return kZeroDate;
  } else if constexpr (Record<T>) {
    T record{};
    // T{} alone would keep the member initialisers, so the fields are reset once more.
    ResetChain(record);
    return record;
  } else {
    return T{};
  }
}

template <class T>
std::string KeyText(const T& key) {
  // JSON object keys are text, so integer and enumeration keys are turned into strings; ParseKey
  // reverses this.
  if constexpr (std::is_same_v<T, std::string>) {
    return key;
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(key);
  } else if constexpr (ModelEnumType<T>) {
    return EnumName(key);
  } else {
    static_assert(kAlwaysFalse<T>, "map keys are strings, integers or enumerations");
  }
}

template <class T>
T ParseKey(const std::string& text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else if constexpr (std::is_integral_v<T>) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end has to be compared as
    // well: "12x" parses 12 but is rejected. "300" for an 8-bit key fails through the error code.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
      throw JsonError("map key \"" + text + "\" is not an integer of the key's range");
    }
    return value;
  } else if constexpr (ModelEnumType<T>) {
    // Unlike an enumeration value, a key has no fallback for an unknown name.
    if (const auto member = EnumFromName<T>(text)) return *member;
    throw JsonError("map key \"" + text + "\" is not a member name");
  } else {
    static_assert(kAlwaysFalse<T>, "map keys are strings, integers or enumerations");
  }
}

template <class T>
T ReadInteger(const Json& in) {
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_signed_v<T>) {
    // The cast cannot lose anything, because GetSigned has already checked the value against the
    // limits of T.
    return static_cast<T>(GetSigned(in, Limits::min(), Limits::max()));
  } else {
    return static_cast<T>(GetUnsigned(in, Limits::max()));
  }
}

// An unknown name is reported through known and not thrown, so that each caller can choose its own
// fallback; the returned E{} then has no meaning.
template <class E>
E ReadEnum(const Json& in, bool& known) {
  known = true;
  if (in.is_string()) {
    if (const auto member = EnumFromName<E>(GetString(in))) return *member;
    known = false;
    return E{};
  }
  // A number only has to fit an int; it is not compared with the declared members.
  if (in.is_number()) return static_cast<E>(ReadInteger<int>(in));
  Fail("an enumeration name", in);
}

template <class T>
MODEL_CODEC_OUT_OF_LINE_ void Write(const T& value, Json& out, bool top) {
  // bool is an integral type too, so it has to be caught before the integer branches or it would
  // be written as a number. Read keeps the same order.
  if constexpr (std::is_same_v<T, bool>) {
    SetBool(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    SetString(out, value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    SetSigned(out, value);
  } else if constexpr (std::is_integral_v<T>) {
    SetUnsigned(out, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    SetDouble(out, static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    out = WriteDate(value);
  } else if constexpr (ModelEnumType<T>) {
    SetString(out, EnumName(value));
  } else if constexpr (std::is_same_v<T, Bytes>) {
    // Handled ahead of the vector branch, so a byte array becomes one Base64 string and not an
    // array of numbers.
    SetString(out, Base64::Encode(value));
  } else if constexpr (std::is_same_v<T, Json>) {
    out = value;
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    if (value) {
      // The wrapper adds no level of its own, so top is handed on unchanged.
      Write(*value, out, top);
    } else {
      SetNull(out);
    }
  } else if constexpr (IsVector<T>::value) {
    out = Json::array();
    for (const auto& element : value) {
      Json item;
      // Elements inherit top, which gives the records in an outermost list their discriminators.
      Write(element, item, top);
      out.push_back(std::move(item));
    }
  } else if constexpr (IsMap<T>::value) {
    out = Json::object();
    for (const auto& [key, element] : value) Write(element, Slot(out, KeyText(key)), top);
  } else if constexpr (ModelRecord<T>) {
    // Has to precede the Record branch, which these types would satisfy as well, but which writes
    // only the fields known from the static type.
    WriteModel(value, out, top);
  } else if constexpr (Record<T>) {
    out = Json::object();
    WriteChain(value, out);
  } else {
    static_assert(kAlwaysFalse<T>, "this type has no JSON form: declare it with MODEL_RECORD or MODEL_ENUM");
  }
}

// A record behind a pointer: at top level its discriminator may name a derived class.
template <class T>
std::shared_ptr<T> CreateForRead(const Json& in, bool top) {
  if constexpr (ModelRecord<T>) {
    // The type name in the JSON is consulted only at the top level and only for classes that
    // define a key.
    if (top && !T::kDiscriminatorKey.empty()) {
      if (auto named = CreateRegistered(T::kDiscriminatorKey, in)) {
        auto typed = std::dynamic_pointer_cast<T>(named);
        // The named class exists but does not derive from T, so handing it out as a T is
        // impossible.
        if (!typed) FailUnsuitable(named->TypeName(), T::kTypeName);
        return typed;
      }
    }
    // Without a usable type name the declared class itself is created. The if constexpr keeps
    // make_shared from being compiled for an abstract class, where the only outcome is an error.
    if constexpr (std::is_abstract_v<T>) {
      FailAbstract(T::kTypeName);
    } else {
      return std::make_shared<T>();
    }
  } else {
    return std::make_shared<T>();
  }
}

template <class T>
MODEL_CODEC_OUT_OF_LINE_ void Read(const Json& in, T& out, bool top) {
  if constexpr (std::is_same_v<T, bool>) {
    out = GetBool(in);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = GetString(in);
  } else if constexpr (std::is_integral_v<T>) {
    out = ReadInteger<T>(in);
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<T>(GetDouble(in));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    // A plain date cannot express absence, so an unusable value becomes kZeroDate.
    out = ReadDate(in).value_or(kZeroDate);
  } else if constexpr (std::is_same_v<T, OptDate>) {
    // Placed ahead of the optional branch, so that an unusable date becomes no value and not
    // kZeroDate.
    out = ReadDate(in);
  } else if constexpr (ModelEnumType<T>) {
    bool known = true;
    out = ReadEnum<T>(in, known);
    if (!known) {
      // An enumeration with a member called Unknown absorbs names it does not know; one without it
      // rejects them.
      if (const auto unknown = EnumFromName<T>("Unknown")) {
        out = *unknown;
      } else {
        // known is false only after a string was seen, so GetString cannot fail on the kind here.
        throw JsonError("\"" + GetString(in) + "\" is not a member name");
      }
    }
  } else if constexpr (IsOptionalEnum<T>::value) {
    bool known = true;
    if (in.is_null()) {
      out.reset();
    } else if (const auto value = ReadEnum<typename T::value_type>(in, known); known) {
      out = value;
    } else {
      out.reset();
    }
  } else if constexpr (std::is_same_v<T, Bytes>) {
    if (!in.is_string()) Fail("a Base64 string", in);
    // GetString limits the text to 1048576 bytes, so the decoded array has at most 786432.
    out = Base64::Decode(GetString(in));
  } else if constexpr (std::is_same_v<T, Json>) {
    out = in;
  } else if constexpr (IsOptional<T>::value) {
    if (in.is_null()) {
      out.reset();
    } else {
      // Read into a separate value, so out keeps its old content if the read throws.
      auto value = Zero<typename T::value_type>();
      Read(in, value, top);
      out = std::move(value);
    }
  } else if constexpr (IsSharedPtr<T>::value) {
    using Element = typename T::element_type;
    // An explicit null clears the pointer, even when it pointed to a record before.
    if (in.is_null()) {
      out.reset();
      return;
    }
    if constexpr (Record<Element>) {
      if (!in.is_object()) Fail("an object", in);
      auto record = CreateForRead<Element>(in, top);
      if constexpr (ModelRecord<Element>) {
        // The reset must come before the reading, since absent keys are skipped and the class's
        // own defaults would otherwise remain.
        record->ResetFields();
        record->ReadFields(in);
      } else {
        ResetChain(*record);
        ReadChain(in, *record);
      }
      // The old object is never modified: out is switched to the new one only after it was read
      // completely.
      out = std::move(record);
    } else {
      auto value = std::make_shared<Element>(Zero<Element>());
      Read(in, *value, top);
      out = std::move(value);
    }
  } else if constexpr (IsVector<T>::value) {
    if (!in.is_array()) Fail("an array", in);
    // The old elements are dropped first, so an error part of the way leaves only the elements
    // read before it.
    out.clear();
    out.reserve(in.size());
    std::size_t index = 0;
    for (const auto& item : in) {
      auto element = Zero<typename T::value_type>();
      try {
        Read(item, element, top);
      } catch (const JsonError& error) {
        // The index serves as the path step, so the third element is reported as 2.
        Rethrow(std::to_string(index), error);
      }
      out.push_back(std::move(element));
      ++index;
    }
  } else if constexpr (IsMap<T>::value) {
    if (!in.is_object()) Fail("an object", in);
    out.clear();
    for (const auto& [key, item] : in.items()) {
      auto element = Zero<typename T::mapped_type>();
      try {
        Read(item, element, top);
      } catch (const JsonError& error) {
        // The key is added as it stands in the JSON, before any conversion.
        Rethrow(key, error);
      }
      // Different texts can parse to the same key, as "7" and "07" do for integers; the later one
      // then replaces the earlier. ParseKey runs outside the try because its message already
      // quotes the key.
      out.insert_or_assign(ParseKey<typename T::key_type>(key), std::move(element));
    }
  } else if constexpr (Record<T>) {
    // A record held by value is always its declared class.
    if (!in.is_object()) Fail("an object", in);
    // The record is reused in place, so it is reset first, or fields missing from the JSON would
    // keep their earlier values.
    ResetChain(out);
    ReadChain(in, out);
  } else {
    static_assert(kAlwaysFalse<T>, "this type has no JSON form: declare it with MODEL_RECORD or MODEL_ENUM");
  }
}

}  // namespace detail
}  // namespace model
