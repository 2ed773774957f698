/*
 * Reads a JSON array of exactly count numbers, at most 4, checking each item before writing, so a
 * failed read leaves out untouched.
 */
#include "platform/core/FieldCodec.h"

namespace platform {

Status ReadFloats(const nlohmann::json& value, float (&out)[4], std::size_t count, std::string_view what) {
  if (!value.is_array() || value.size() != count) return FieldTypeError(what);
  for (std::size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return FieldTypeError(what);
  }
  for (std::size_t i = 0; i < count; ++i) out[i] = value[i].get<float>();
  return {};
}

}  // namespace platform
