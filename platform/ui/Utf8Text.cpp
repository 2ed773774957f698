/*
 * Checks UTF-8 and moves through it by visible characters, on byte offsets and with no state kept
 * between calls. IsValid is the gate: Decode takes lengths from lead bytes without checking them,
 * so text should pass IsValid first. NextCharacter joins code points with Decode and IsCombining,
 * and the backward, counting and word steps are built on it, so a change to its joining rule moves
 * them all. Utf16Length counts code points instead.
 */
#include "platform/ui/Utf8Text.h"

#include <hb.h>

namespace platform::utf8 {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0; }

}  // namespace

bool IsValid(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t min = 0;
    char32_t value = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The lead byte's high bits give the sequence length, and min is the smallest value that needs
    // that length.
    if ((lead & 0xE0) == 0xC0) {
      length = 2, min = 0x80, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, min = 0x800, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, min = 0x10000, value = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if (!IsContinuation(byte)) return false;
      value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms fall below min: C0 80 decodes to 0, under 0x80. ED A0 80 gives the surrogate
    // 0xD800, and F4 90 80 80 gives 0x110000, past the end of Unicode.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Reads text[pos] at once, so pos must be below text.size().
char32_t Decode(std::string_view text, std::size_t pos, std::size_t* length) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
  if (pos + n > text.size()) n = text.size() - pos;
  // The shift leaves just the lead byte's payload bits. For E0 B8 81, n is 3 and the mask 0x0F,
  // giving 0, then 0x38, then 0xE01.
  char32_t value = n == 1 ? lead : lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) value = (value << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
  if (length != nullptr) *length = n;
  return value;
}

bool IsCombining(char32_t c) {
  if (c == 0x200D || c == 0x200C) return true;           // zero-width joiner and non-joiner
  if (c >= 0x1F3FB && c <= 0x1F3FF) return true;         // emoji skin tones
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return false;
  }
}

std::size_t NextCharacter(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  std::size_t length = 0;
  char32_t previous = Decode(text, pos, &length);
  pos += length;
  while (pos < text.size()) {
    const char32_t next = Decode(text, pos, &length);
    // A joiner glues the next code point on too (emoji sequences).
    if (!IsCombining(next) && previous != 0x200D) break;
    previous = next;
    pos += length;
  }
  return pos;
}

std::size_t PreviousCharacter(std::string_view text, std::size_t pos) {
  if (pos == 0) return 0;
  // Walk forward from the start of the text: clusters are defined forwards.
  std::size_t at = 0;
  while (true) {
    const std::size_t next = NextCharacter(text, at);
    // An offset inside a character yields that character's own start, since the step from there
    // reaches or passes pos.
    if (next >= pos) return at;
    at = next;
  }
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos = NextCharacter(text, pos)) ++count;
  return count;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  // Decode sets length before the loop adds it to pos. An "a" followed by U+1F600 counts 1 + 2 =
  // 3.
  for (std::size_t pos = 0, length = 1; pos < text.size(); pos += length) {
    units += Decode(text, pos, &length) > 0xFFFF ? 2 : 1;
  }
  return units;
}

std::size_t NextWord(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsSpace(Decode(text, pos))) pos = NextCharacter(text, pos);
  while (pos < text.size() && !IsSpace(Decode(text, pos))) pos = NextCharacter(text, pos);
  return pos;
}

std::size_t PreviousWord(std::string_view text, std::size_t pos) {
  while (pos > 0 && IsSpace(Decode(text, PreviousCharacter(text, pos)))) pos = PreviousCharacter(text, pos);
  while (pos > 0 && !IsSpace(Decode(text, PreviousCharacter(text, pos)))) pos = PreviousCharacter(text, pos);
  return pos;
}

}  // namespace platform::utf8
