#pragma once
// Numbers as the screens write them, after the number formats "N<k>" (thousands
// grouped with commas, k decimals: "N0" writes 12345.6 as 12,346) and "F<k>" (no
// grouping). Halves round away from zero. An unknown format is read as "N0".
#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

class NumberText {
 public:
  static std::string Format(double value, std::string_view format = "N0");
  static std::string Format(std::int64_t value, std::string_view format = "N0");
};

}  // namespace toolkit
