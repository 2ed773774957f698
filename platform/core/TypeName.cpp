/*
 * Turns compiler type names into readable ones, cached for the life of the process behind one
 * lock.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {

const std::string& TypeNameOf(const std::type_info& type) {
  static std::mutex mutex;
  // Entries are not erased and rehashing does not move them, so returned references stay valid.
  static std::unordered_map<std::type_index, std::string> names;
  std::lock_guard lock(mutex);
  auto it = names.find(type);
  if (it != names.end()) return it->second;
  int status = 0;
  // The demangler allocates with malloc, hence free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  return names.emplace(type, std::move(name)).first->second;
}

std::string ShortTypeName(const std::string& fullName) {
  // Template arguments may hold "::" too, so cut at the last separator before any '<'.
  const std::size_t angle = fullName.find('<');
  const std::string head = fullName.substr(0, angle);
  const std::size_t sep = head.rfind("::");
  // For "toolkit::Map<std::string>" the cut falls in "toolkit::Map" and gives "Map<std::string>".
  return sep == std::string::npos ? fullName : fullName.substr(sep + 2);
}

}  // namespace platform
