#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace platform {

// The full, readable name of a type ("toolkit::ChildDict"); cached per type.
const std::string& TypeNameOf(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  return TypeNameOf(typeid(T));
}

// The last segment of a full name ("ChildDict").
std::string ShortTypeName(const std::string& fullName);

}  // namespace platform
