/*
 * Copies a bounded prefix byte by byte, escaping control characters and backslashes, and appends
 * the full size when something was cut. The limit counts input bytes, so escapes can make the
 * result longer than it.
 */
#include "platform/core/OutsideText.h"

namespace platform {

std::string OutsideText::Of(std::string_view text, std::size_t limit) {
  std::size_t keep = text.size() <= limit ? text.size() : limit;
  // Back to the start of a character: continuation bytes are 10xxxxxx.
  while (keep < text.size() && keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  std::string out;
  out.reserve(keep + 16);
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < keep; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      // Escaped so that a backslash followed by n in the input stays distinct from an escaped line
      // break.
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c == 0xC2 && i + 1 < keep && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
          // The C1 controls (U+0080 to U+009F), which some terminals obey too.
          const auto c1 = static_cast<unsigned char>(text[++i]);
          out += "\\u00";
          out += kHex[c1 >> 4];
          out += kHex[c1 & 0xF];
        } else if (c < 0x20 || c == 0x7F) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  if (keep < text.size()) out += "...(" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace platform
