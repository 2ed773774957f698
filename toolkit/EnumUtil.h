#pragma once
// Enumeration names, compared ordinally and case-sensitively. An enumeration
// opts in by specialising EnumNames<T> with a `values` table:
//   template <> struct toolkit::EnumNames<Lobby> {
//     static constexpr std::pair<Lobby, std::string_view> values[] = {{Lobby::Open, "OPEN"}, ...};
//   };
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/Status.h"

namespace toolkit {

template <class T>
struct EnumNames;

class EnumUtil {
 public:
  template <class T>
  static std::optional<std::string_view> NameOf(T value) {
    for (const auto& [v, name] : EnumNames<T>::values) {
      if (v == value) return name;
    }
    return std::nullopt;
  }

  // The value of that name; an unknown name is an error status ("ENUM_UNKNOWN_NAME").
  template <class T>
  static platform::Status ToEnum(std::string_view enumString, T& out) {
    for (const auto& [v, name] : EnumNames<T>::values) {
      if (name == enumString) {
        out = v;
        return {};
      }
    }
    return platform::Status::Error("ENUM_UNKNOWN_NAME", "no value named '" + std::string(enumString) + "'");
  }

  // A null string (nullopt) matches nothing.
  template <class T>
  static bool EqualsEnum(std::optional<std::string_view> enumString, std::span<const T> checkEnums) {
    if (!enumString) return false;
    for (T value : checkEnums) {
      if (NameOf(value) == *enumString) return true;
    }
    return false;
  }
  template <class T>
  static bool EqualsEnum(std::optional<std::string_view> enumString, std::initializer_list<T> checkEnums) {
    return EqualsEnum<T>(enumString, std::span<const T>(checkEnums.begin(), checkEnums.size()));
  }
  template <class T>
  static bool NotEqualsEnum(std::optional<std::string_view> enumString, std::initializer_list<T> checkEnums) {
    return !EqualsEnum<T>(enumString, checkEnums);
  }
  template <class T>
  static bool EqualsString(T checkEnum, std::optional<std::string_view> checkString) {
    return checkString && NameOf(checkEnum) == *checkString;
  }
};

}  // namespace toolkit
