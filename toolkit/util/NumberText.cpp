/*
 * Turns a number into text in three steps: Parse reads the format into a Spec, Format rounds the
 * number and splits it into sign, whole digits and fraction, and Write joins them again. Both
 * Format overloads share Parse and Write, and no state is kept between calls.
 */
#include "toolkit/util/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace toolkit {

namespace {

struct Spec {
  bool grouped = true;
  int decimals = 0;
};

// "F2" gives two decimals without commas, and a bare "N" gives none with commas. Everything after
// the letter must be a number from 0 to 15, so "N2x" and "F16" give the default Spec.
Spec Parse(std::string_view format) {
  Spec spec;
  if (format.empty() || (format[0] != 'N' && format[0] != 'n' && format[0] != 'F' && format[0] != 'f')) return spec;
  spec.grouped = format[0] == 'N' || format[0] == 'n';
  if (format.size() > 1) {
    int decimals = 0;
    auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
    if (error == std::errc{} && end == format.data() + format.size() && decimals >= 0 && decimals <= 15) {
      spec.decimals = decimals;
    } else {
      return Spec{};
    }
  }
  return spec;
}

// Commas every three digits of the whole part of an unsigned digit string.
std::string Group(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: "1234567" gets one at i = 1
    // and i = 4, giving 1,234,567.
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Write(bool negative, std::string whole, std::string fraction, const Spec& spec) {
  if (spec.grouped) whole = Group(whole);
  std::string out = negative ? "-" : "";
  out += whole;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

}  // namespace

std::string NumberText::Format(double value, std::string_view format) {
  const Spec spec = Parse(format);
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
  const double scale = std::pow(10.0, spec.decimals);
  // std::round takes halves away from zero, so 2.5 without decimals becomes 3 before snprintf sees
  // it.
  const double rounded = std::round(std::fabs(value) * scale) / scale;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", spec.decimals, rounded);
  const std::string text = buffer;
  const std::size_t dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  // "-0" is not a number anyone wants to read.
  const bool negative = value < 0 && rounded != 0.0;
  return Write(negative, whole, fraction, spec);
}

std::string NumberText::Format(std::int64_t value, std::string_view format) {
  const Spec spec = Parse(format);
  const bool negative = value < 0;
  // Through unsigned so that the smallest value negates safely.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // An integer has no fraction, so the decimals are plain zeros: 5 with "N2" gives 5.00.
  return Write(negative, std::to_string(magnitude), std::string(static_cast<std::size_t>(spec.decimals), '0'), spec);
}

}  // namespace toolkit
