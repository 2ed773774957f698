#pragma once
// Random (version 4) UUIDs as lower-case text, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
#include <string>
#include <string_view>

namespace platform {

class Uuid {
 public:
  // From the kernel's random source; nothing of the machine goes into it.
  static std::string NewV4();
  // Whether text is a version 4 UUID in the form NewV4 writes.
  static bool IsV4(std::string_view text);
};

}  // namespace platform
