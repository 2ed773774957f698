#pragma once
// Enumerations of the protocol travel as their member names. MODEL_ENUM declares an
// enum class together with its name table, found by argument-dependent lookup:
//
//   MODEL_ENUM(LobbyType, NORMAL, FRIEND, BOT)            // at namespace scope
//   class Match { public: MODEL_NESTED_ENUM(Action, MOVE, RESIGN) };  // inside a class
//
//   model::EnumName(LobbyType::BOT)                  -> "BOT"
//   model::EnumFromName<LobbyType>("FRIEND")         -> LobbyType::FRIEND
//
// Members are numbered from 0 in order; give no explicit values (the numbers never travel).
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace model {

// Member names split once from the stringised member list.
class EnumNameTable {
 public:
  explicit EnumNameTable(std::string_view memberList);
  const std::vector<std::string>& Names() const { return names_; }
  std::optional<int> Find(std::string_view name) const;  // exact comparison
  // Name of a member number; empty for a number that is no member.
  std::string_view NameOf(int value) const;

 private:
  std::vector<std::string> names_;
};

template <class E>
concept ModelEnumType = std::is_enum_v<E> && requires(E e) {
  { EnumNamesOf(e) } -> std::same_as<const EnumNameTable&>;
};

template <ModelEnumType E>
const EnumNameTable& EnumTable() {
  return EnumNamesOf(E{});
}

// The member's name; the decimal number for a value that is no member.
template <ModelEnumType E>
std::string EnumName(E value) {
  const auto name = EnumTable<E>().NameOf(static_cast<int>(value));
  return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

template <ModelEnumType E>
std::optional<E> EnumFromName(std::string_view name) {
  if (const auto index = EnumTable<E>().Find(name)) return static_cast<E>(*index);
  return std::nullopt;
}

}  // namespace model

#define MODEL_ENUM_TABLE_(Name, ...)                            \
  const ::model::EnumNameTable& EnumNamesOf(Name) {             \
    static const ::model::EnumNameTable table(#__VA_ARGS__);    \
    return table;                                               \
  }

#define MODEL_ENUM(Name, ...)              \
  enum class Name : int { __VA_ARGS__ };   \
  inline MODEL_ENUM_TABLE_(Name, __VA_ARGS__)

#define MODEL_NESTED_ENUM(Name, ...)       \
  enum class Name : int { __VA_ARGS__ };   \
  friend MODEL_ENUM_TABLE_(Name, __VA_ARGS__)
