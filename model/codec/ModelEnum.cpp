/*
 * Splits a stringised member list at its commas and drops whitespace, so a name's position in the
 * list is its enum number and both lookups rest on that order.
 */
#include "model/codec/ModelEnum.h"

#include <cctype>

namespace model {

EnumNameTable::EnumNameTable(std::string_view memberList) {
  std::string current;
  for (const char c : memberList) {
    if (c == ',') {
      names_.push_back(current);
      current.clear();
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      current.push_back(c);
    }
  }
  // The last name has no comma after it; an empty list or a trailing comma adds nothing here.
  if (!current.empty()) names_.push_back(current);
}

std::optional<int> EnumNameTable::Find(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::string_view EnumNameTable::NameOf(int value) const {
  if (value < 0 || static_cast<std::size_t>(value) >= names_.size()) return {};
  return names_[static_cast<std::size_t>(value)];
}

}  // namespace model
