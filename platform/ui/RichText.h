#pragma once
// Rich text as labels take it: <b>, <i>, <color=#rrggbb> (or #rrggbbaa) and <size=n>,
// each closed by its </tag>, nested freely. Text is split into runs of one style.
// What is not a well-formed known tag (an unknown tag, a bad value, a lone '<')
// stays in the text as written; a closing tag with nothing open is dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace platform {

struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;  // none: the label's own colour
  std::optional<float> size;   // none: the label's own size

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
 public:
  static std::vector<TextRun> Parse(std::string_view text);
  // The text without its tags.
  static std::string Plain(std::string_view text);
  // "#rrggbb" or "#rrggbbaa"; none when malformed.
  static std::optional<Color> ParseHexColor(std::string_view text);
};

}  // namespace platform
