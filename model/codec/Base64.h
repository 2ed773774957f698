#pragma once
// Base64 of the standard alphabet with padding, as byte arrays travel in JSON.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/codec/Types.h"

namespace model {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  static Bytes Decode(std::string_view text);  // strict; throws JsonError
};

}  // namespace model
