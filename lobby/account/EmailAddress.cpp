#include "lobby/account/EmailAddress.h"

#include <idn2.h>

#include <cstdlib>
#include <memory>

#include "platform/ui/Utf8Text.h"

namespace lobby {
namespace {

// White space as the address pattern reads "\s": the ASCII controls tab to carriage
// return, the next-line control and the Unicode space separators.
bool IsSpace(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

bool HasSpace(std::string_view text) {
  for (std::size_t pos = 0, length = 1; pos < text.size(); pos += length) {
    if (IsSpace(platform::utf8::Decode(text, pos, &length))) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> EmailAddress::AsciiForm(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  const std::string domain(address.substr(at + 1));
  char* mapped = nullptr;
  if (idn2_to_ascii_8z(domain.c_str(), &mapped, IDN2_NONTRANSITIONAL) != IDN2_OK) return std::nullopt;
  std::unique_ptr<char, decltype(&std::free)> owned(mapped, &std::free);
  return std::string(address.substr(0, at + 1)) + mapped;
}

bool EmailAddress::IsValid(std::string_view address) {
  // The ASCII form is never shorter than the text it comes from.
  if (address.empty() || address.size() > 4 * kMaxLength || !platform::utf8::IsValid(address)) return false;
  const std::size_t at = address.find('@');
  if (at == 0 || at == std::string_view::npos || HasSpace(address.substr(0, at))) return false;
  const std::optional<std::string> ascii = AsciiForm(address);
  if (!ascii || ascii->size() > kMaxLength) return false;
  const std::string_view domain = std::string_view(*ascii).substr(at + 1);
  if (domain.find('@') != std::string_view::npos || HasSpace(domain)) return false;
  const std::size_t dot = domain.find('.', 1);
  return dot != std::string_view::npos && dot + 1 < domain.size();
}

}  // namespace lobby
