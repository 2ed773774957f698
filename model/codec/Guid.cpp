/*
 * Creates random identifiers as text through libuuid.
 */
#include "model/codec/Guid.h"

#include <uuid/uuid.h>

namespace model {

std::string NewGuidText() {
  uuid_t id;
  uuid_generate_random(id);
  // Room for 36 characters and the terminating NUL.
  char text[37];
  uuid_unparse_lower(id, text);
  return text;
}

}  // namespace model
