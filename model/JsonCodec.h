/*
 * Converts typed values to JSON and back by choosing a branch at compile time from the value's
 * type. Write and Read recurse into elements, pointees and record fields; the chain helpers take a
 * record's fields from OwnFields and then climb through ModelBase until it is void. Records are
 * reset before they are filled, so a key missing from the input cannot leave an old value behind.
 * Errors pick up a path step at each field, list index and map key on their way out.
 */
#pragma once
// How each field type is written to and read from JSON. Records reach this through
// the macros of model/Model.h; callers use JsonUtil. `top` is true only for the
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

#include "model/DateText.h"
#include "model/JsonError.h"
#include "model/ModelEnum.h"
#include "model/Types.h"

namespace model {

// Model is incomplete in this header; templates that call its members, such as CreateForRead, need
// the full class by the time they are instantiated.
class Model;

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
// Separate from IsOptional because an unknown name read into an optional enumeration means no
// value, not an error. Read must therefore test this trait before IsOptional.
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
// Depends on the template parameter, so a static_assert on it fires only when its branch is really
// instantiated.
template <class>
inline constexpr bool kAlwaysFalse = false;

template <class T>
concept Record = requires {
  typename T::ModelBase;
  T::OwnFields();
};
// Narrower than Record, so Write tests it first; in the other order models would be written
// without WriteModel and lose their discriminator.
template <class T>
concept ModelRecord = Record<T> && std::is_base_of_v<Model, T>;

// Non-template helpers (JsonCodec.cpp).
std::string Base64Encode(std::span<const std::uint8_t> bytes);
Bytes Base64Decode(std::string_view text);  // strict; throws JsonError
OptDate ReadDate(const Json& in);            // {"$date": "..."}; anything else is no value
Json WriteDate(DateTime value);
std::string_view TypeOfJson(const Json& in);
[[noreturn]] void Fail(std::string_view expected, const Json& got);
[[noreturn]] void Rethrow(std::string_view where, const JsonError& error);
void WriteModel(const Model& record, Json& out, bool top);
std::shared_ptr<Model> CreateRegistered(std::string_view discriminatorKey, const Json& in);
[[noreturn]] void FailUnsuitable(std::string_view named, std::string_view wanted);
[[noreturn]] void FailAbstract(std::string_view wanted);

// Declared ahead because ResetChain calls Zero for each field and Zero calls ResetChain for nested
// records.
template <class T>
T Zero();

template <class T>
void Write(const T& value, Json& out, bool top = false);
template <class T>
void Read(const Json& in, T& out, bool top = false);

// Writes the class's own fields, then those of its bases into the same object. If a base repeats a
// field name, the base's value is the one that stays.
template <class T>
void WriteChain(const T& record, Json& out) {
  // An existing object is kept, since the call for the base class must add to the fields already
  // written.
  if (!out.is_object()) out = Json::object();
  std::apply(
      [&](const auto&... field) {
        (Write(record.*(field.member), out[std::string(field.name)], false), ...);
      },
      T::OwnFields());
  using Base = typename T::ModelBase;
  if constexpr (!std::is_void_v<Base>) WriteChain<Base>(static_cast<const Base&>(record), out);
}

// A missing key leaves the field untouched, which is why callers reset the record first. A key
// holding null is passed on to Read: it empties an optional, but fails for an integer.
template <class T, class F>
void ReadField(const Json& in, T& record, const F& field) {
  const auto it = in.find(field.name);
  if (it == in.end()) return;
  try {
    Read(*it, record.*(field.member), false);
  } catch (const JsonError& error) {
    Rethrow(field.name, error);
  }
}

// Expects in to be an object; Read checks this before calling.
template <class T>
void ReadChain(const Json& in, T& record) {
  std::apply([&](const auto&... field) { (ReadField(in, record, field), ...); }, T::OwnFields());
  using Base = typename T::ModelBase;
  if constexpr (!std::is_void_v<Base>) ReadChain<Base>(in, static_cast<Base&>(record));
}

// Overrides the defaults set by member initialisers and constructors: an integer field declared
// with -1 becomes 0 here, and stays 0 if its key is missing.
template <class T>
void ResetChain(T& record) {
  std::apply(
      [&](const auto&... field) {
        ((record.*(field.member) = Zero<std::remove_cvref_t<decltype(record.*(field.member))>>()), ...);
      },
      T::OwnFields());
  using Base = typename T::ModelBase;
  if constexpr (!std::is_void_v<Base>) ResetChain<Base>(static_cast<Base&>(record));
}

template <class T>
T Zero() {
  if constexpr (std::is_same_v<T, DateTime>) {
    return kZeroDate;
  } else if constexpr (Record<T>) {
    // T{} alone would keep the record's own defaults, so its fields are reset as well.
    T record{};
    ResetChain(record);
    return record;
  } else {
    return T{};
  }
}

// JSON object names are strings, so other key types are turned into text here, 7 into "7";
// ParseKey does the reverse.
template <class T>
std::string KeyText(const T& key) {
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
    // The whole text must be used up: "12a" stops at the 'a', "+5" and " 5" fail at once, and
    // "300" is out of range for an 8-bit key.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
      throw JsonError("map key \"" + text + "\" is not an integer of the key's range");
    }
    return value;
  } else if constexpr (ModelEnumType<T>) {
    if (const auto member = EnumFromName<T>(text)) return *member;
    throw JsonError("map key \"" + text + "\" is not a member name");
  } else {
    static_assert(kAlwaysFalse<T>, "map keys are strings, integers or enumerations");
  }
}

// Accepts a number in whichever form the JSON holds it, provided the value fits T exactly. The
// unsigned test comes first because the library also counts unsigned values as integers.
template <class T>
T ReadInteger(const Json& in) {
  using Limits = std::numeric_limits<T>;
  if (in.is_number_unsigned()) {
    const auto value = in.get<std::uint64_t>();
    if (value <= static_cast<std::uint64_t>(Limits::max())) return static_cast<T>(value);
  } else if (in.is_number_integer()) {
    const auto value = in.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (value >= static_cast<std::int64_t>(Limits::min()) && value <= static_cast<std::int64_t>(Limits::max())) {
        return static_cast<T>(value);
      }
    } else {
      if (value >= 0 && static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(Limits::max())) {
        return static_cast<T>(value);
      }
    }
  } else if (in.is_number_float()) {
    // 3.0 is an integer; 3.5 and anything beyond the type's range are not.
    const double value = in.get<double>();
    // digits leaves out the sign bit, so a 32-bit signed type gets 2^31 and an unsigned 8-bit type
    // 256. A power of two is exact as a double, whereas the 64-bit maximum would be rounded. The
    // bound itself is excluded, since casting it would overflow.
    const double bound = std::ldexp(1.0, Limits::digits);
    const double low = std::is_signed_v<T> ? -bound : 0.0;
    if (std::isfinite(value) && value == std::trunc(value) && value >= low && value < bound) {
      return static_cast<T>(value);
    }
  } else {
    Fail("an integer", in);
  }
  throw JsonError("number " + in.dump() + " does not fit the field's integer type");
}

// Sets known to false only for a string that names no member, and the returned E{} is then a mere
// placeholder. Numbers are cast without a membership check and count as known.
template <class E>
E ReadEnum(const Json& in, bool& known) {
  known = true;
  if (in.is_string()) {
    const auto& name = in.get_ref<const std::string&>();
    if (const auto member = EnumFromName<E>(name)) return *member;
    known = false;
    return E{};
  }
  if (in.is_number()) return static_cast<E>(ReadInteger<int>(in));
  Fail("an enumeration name", in);
}

template <class T>
void Write(const T& value, Json& out, bool top) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
    out = value;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    out = WriteDate(value);
  } else if constexpr (ModelEnumType<T>) {
    out = EnumName(value);
  } else if constexpr (std::is_same_v<T, Bytes>) {
    out = Base64Encode(value);
  } else if constexpr (std::is_same_v<T, Json>) {
    out = value;
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    // Tests for presence, not content: an optional holding false or 0 is written as that value,
    // and only an empty one becomes null.
    if (value) {
      Write(*value, out, top);
    } else {
      out = nullptr;
    }
  } else if constexpr (IsVector<T>::value) {
    // Set before the loop so that an empty vector is written as [] and not null; maps do the same
    // with {}.
    out = Json::array();
    for (const auto& element : value) {
      Json item;
      Write(element, item, top);
      out.push_back(std::move(item));
    }
  } else if constexpr (IsMap<T>::value) {
    out = Json::object();
    for (const auto& [key, element] : value) Write(element, out[KeyText(key)], top);
  } else if constexpr (ModelRecord<T>) {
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
    if (top && !T::kDiscriminatorKey.empty()) {
      if (auto named = CreateRegistered(T::kDiscriminatorKey, in)) {
        // The name in the input can belong to a registered class unrelated to T, so the cast
        // decides whether the object may be used.
        auto typed = std::dynamic_pointer_cast<T>(named);
        if (!typed) FailUnsuitable(named->TypeName(), T::kTypeName);
        return typed;
      }
    }
    // make_shared on an abstract class would not compile, so this has to be decided at compile
    // time. FailAbstract does not return.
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
void Read(const Json& in, T& out, bool top) {
  // bool is also an integral type, so it must be handled before the integer branch, which would
  // take 1 and refuse true.
  if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) Fail("a boolean", in);
    out = in.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!in.is_string()) Fail("a string", in);
    out = in.get_ref<const std::string&>();
  } else if constexpr (std::is_integral_v<T>) {
    out = ReadInteger<T>(in);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!in.is_number()) Fail("a number", in);
    out = in.get<T>();
  } else if constexpr (std::is_same_v<T, DateTime>) {
    // A value of the wrong shape, null included, gives the zero date and no error.
    out = ReadDate(in).value_or(kZeroDate);
  } else if constexpr (std::is_same_v<T, OptDate>) {
    out = ReadDate(in);
  } else if constexpr (ModelEnumType<T>) {
    bool known = true;
    out = ReadEnum<T>(in, known);
    if (!known) {
      // An enumeration with a member called Unknown absorbs unlisted names; without one they are
      // an error.
      if (const auto unknown = EnumFromName<T>("Unknown")) {
        out = *unknown;
      } else {
        throw JsonError("\"" + in.get<std::string>() + "\" is not a member name");
      }
    }
  } else if constexpr (IsOptionalEnum<T>::value) {
    // Null and an unlisted name both end as no value, while a value of another JSON type still
    // throws from ReadEnum.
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
    out = Base64Decode(in.get_ref<const std::string&>());
  } else if constexpr (std::is_same_v<T, Json>) {
    out = in;
  } else if constexpr (IsOptional<T>::value) {
    if (in.is_null()) {
      out.reset();
    } else {
      auto value = Zero<typename T::value_type>();
      Read(in, value, top);
      // Assigned only after the read has succeeded, so a failure leaves the previous value in
      // place.
      out = std::move(value);
    }
  } else if constexpr (IsSharedPtr<T>::value) {
    using Element = typename T::element_type;
    if (in.is_null()) {
      out.reset();
      return;
    }
    if constexpr (Record<Element>) {
      if (!in.is_object()) Fail("an object", in);
      // Fills a new object instead of the one out points to, so other holders of the old pointer
      // see no change.
      auto record = CreateForRead<Element>(in, top);
      if constexpr (ModelRecord<Element>) {
        record->ResetFields();
        record->ReadFields(in);
      } else {
        // Must come before ReadChain; afterwards it would wipe the values just read.
        ResetChain(*record);
        ReadChain(in, *record);
      }
      out = std::move(record);
    } else {
      auto value = std::make_shared<Element>(Zero<Element>());
      Read(in, *value, top);
      out = std::move(value);
    }
  } else if constexpr (IsVector<T>::value) {
    if (!in.is_array()) Fail("an array", in);
    // Unlike the optional and pointer branches, this clears first, so a failure part-way leaves
    // the elements read before it.
    out.clear();
    out.reserve(in.size());
    std::size_t index = 0;
    for (const auto& item : in) {
      auto element = Zero<typename T::value_type>();
      try {
        Read(item, element, top);
      } catch (const JsonError& error) {
        // The index becomes a path step, so a failure inside the third element starts with "at 2".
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
        Rethrow(key, error);
      }
      // Different names can parse to one key, such as "1" and "01" for integers; the one visited
      // later wins.
      out.insert_or_assign(ParseKey<typename T::key_type>(key), std::move(element));
    }
  } else if constexpr (Record<T>) {
    // A record held by value is always its declared class.
    if (!in.is_object()) Fail("an object", in);
    ResetChain(out);
    ReadChain(in, out);
  } else {
    static_assert(kAlwaysFalse<T>, "this type has no JSON form: declare it with MODEL_RECORD or MODEL_ENUM");
  }
}

}  // namespace detail
}  // namespace model
