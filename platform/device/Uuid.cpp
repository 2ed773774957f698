/*
 * Makes random UUIDs with libuuid and checks text for the same lower-case form.
 */
#include "platform/device/Uuid.h"

#include <uuid/uuid.h>

#include <cctype>

namespace platform {

std::string Uuid::NewV4() {
  uuid_t bytes;
  uuid_generate_random(bytes);
  // 36 characters and the terminator that uuid_unparse_lower writes.
  char text[37];
  uuid_unparse_lower(bytes, text);
  return std::string(text, 36);
}

bool Uuid::IsV4(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  // Position 14 holds the version digit; position 19 starts with the variant bits 10, which leaves
  // 8, 9, a or b.
  char variant = text[19];
  return text[14] == '4' && (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

}  // namespace platform
