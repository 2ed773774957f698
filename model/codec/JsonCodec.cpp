/*
 * Holds the parts of the JSON codec that need no templates: checked reads of single values, plain
 * writes, dates, error texts and the handling of type names. The templates in the header choose a
 * function by field type and call down into these. Reads throw a JsonError when the kind or range
 * is wrong, and Rethrow extends that error by one path step at each enclosing level. Dates are the
 * exception, since a value without the expected form gives no date.
 */
#include "model/codec/JsonCodec.h"

#include "model/codec/Model.h"
#include "model/codec/TypeRegistry.h"

namespace model::detail {

// A value that is not an object, or whose "$date" is missing or not a string, gives no value and
// does not throw; the caller decides what that means for its field.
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

void Rethrow(std::string_view where, const JsonError& error) {
  // Builds "at matchPlayers.0.matchPlayerLevel: expected an integer, got string".
  const std::string_view inner = error.what();
  std::string text = "at ";
  text += where;
  // A text that already starts with a path is joined by a dot, so the path grows from the inside
  // out: "at 0: x" under "seats" becomes "at seats.0: x".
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
  // Nested records, and records without a discriminator key, get their fields only.
  if (!top || key.empty()) {
    record.WriteFields(out);
    return;
  }
  // The discriminator leads, holding the concrete type name whatever the field held.
  Json body = Json::object();
  // The fields go to a separate object first, so that the type name can be put into out ahead of
  // them.
  record.WriteFields(body);
  out[std::string(key)] = record.TypeName();
  for (auto& [name, value] : body.items()) {
    // A field that shares the discriminator's name is skipped, or it would overwrite the type name
    // just stored.
    if (name != key) out[name] = std::move(value);
  }
}

std::shared_ptr<Model> CreateRegistered(std::string_view discriminatorKey, const Json& in) {
  const auto it = in.find(discriminatorKey);
  // Null is not an error here: CreateForRead then falls back to the declared class.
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

// The pointer refers into the given JSON and is valid only as long as that value is alive and
// unchanged.
const Json* FindKey(const Json& in, std::string_view name) {
  if (!in.is_object()) return nullptr;
  const auto it = in.find(name);
  return it == in.end() ? nullptr : &*it;
}

Json& Slot(Json& out, std::string_view name) {
  if (!out.is_object()) out = Json::object();
  // A name that is not there yet is inserted with a null value, which the caller then fills.
  return out[std::string(name)];
}

void SetNull(Json& out) { out = nullptr; }
void SetBool(Json& out, bool value) { out = value; }
void SetSigned(Json& out, std::int64_t value) { out = value; }
void SetUnsigned(Json& out, std::uint64_t value) { out = value; }
void SetDouble(Json& out, double value) { out = value; }
void SetString(Json& out, std::string_view value) { out = std::string(value); }

bool GetBool(const Json& in) {
  // Nothing is converted: 0, 1 and "true" are all rejected.
  if (!in.is_boolean()) Fail("a boolean", in);
  return in.get<bool>();
}

const std::string& GetString(const Json& in) {
  if (!in.is_string()) Fail("a string", in);
  const std::string& text = in.get_ref<const std::string&>();
  // The limit counts UTF-8 bytes, not characters.
  if (text.size() > kMaxStringBytes) {
    throw JsonError("a string of " + std::to_string(text.size()) + " bytes, more than " +
                    std::to_string(kMaxStringBytes));
  }
  return text;
}

double GetDouble(const Json& in) {
  if (!in.is_number()) Fail("a number", in);
  // Integers are accepted as well; beyond 2^53 they may be rounded to the nearest double.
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
  // This test has to come first, because is_number_integer is true for unsigned values too, and
  // one above 2^63 - 1 would turn negative when read as int64_t.
  if (in.is_number_unsigned()) {
    const auto value = in.get<std::uint64_t>();
    // low is not compared here: the value cannot be negative, and low is expected to be the
    // negative limit of a signed type.
    if (value <= static_cast<std::uint64_t>(high)) return static_cast<std::int64_t>(value);
  } else if (in.is_number_integer()) {
    const auto value = in.get<std::int64_t>();
    if (value >= low && value <= high) return value;
  } else if (in.is_number_float()) {
    const double value = in.get<double>();
    // high is 2^k - 1 for the signed types, so high + 1 is exact as a double.
    const double bound = static_cast<double>(high / 2 + 1) * 2.0;
    // For 8 bits high is 127 and bound is 128.0, so -128.0 passes and 128.0 does not. The lower
    // end is -bound and not low, so low has to equal -high - 1.
    if (IntegralDouble(value, -bound, bound)) return static_cast<std::int64_t>(value);
  } else {
    Fail("an integer", in);
  }
  // Reached only by numbers that are out of range or have a fraction; other kinds have already
  // failed above.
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
    // Halving first avoids high + 1, which would wrap to 0 for 64 bits. For 255 this gives (127 +
    // 1) * 2 = 256.0, an exclusive limit.
    const double bound = static_cast<double>(high / 2 + 1) * 2.0;
    if (IntegralDouble(value, 0.0, bound)) return static_cast<std::uint64_t>(value);
  } else {
    Fail("an integer", in);
  }
  FailRange(in);
}

}  // namespace model::detail
