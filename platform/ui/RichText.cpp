/*
 * Splits marked-up label text into runs of uniform style. Parse scans for '<', has ReadTag
 * interpret what lies up to the next '>', and updates a Style that records which tags are open.
 * Text gathers in a current run, which is flushed before each style change and once more at the
 * end. Plain reuses the same parser, so it drops exactly the tags that Parse recognises.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <cstdlib>

namespace platform {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// Counters let bold and italic nest: the style lasts until the outermost tag closes. Colours and
// sizes are stacks, so closing an inner tag brings back the outer value.
struct Style {
  int bold = 0;
  int italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
};

struct Tag {
  TagKind kind = TagKind::Bold;
  bool closing = false;
  Color color;
  float size = 0.0f;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<float> ParseSize(std::string_view text) {
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text and be above zero, so "12px", "0" and an empty value all
  // leave the tag as literal text.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0.0f) return std::nullopt;
  return value;
}

// The inside of <...>; none when it is not a tag we know.
std::optional<Tag> ReadTag(std::string_view inside) {
  Tag tag;
  tag.kind = TagKind::Bold;
  // A closing tag must be the bare name: "/color" matches, while "/color=#ff0000" does not.
  if (!inside.empty() && inside.front() == '/') {
    tag.closing = true;
    inside.remove_prefix(1);
    if (inside == "b") tag.kind = TagKind::Bold;
    else if (inside == "i") tag.kind = TagKind::Italic;
    else if (inside == "color") tag.kind = TagKind::Color;
    else if (inside == "size") tag.kind = TagKind::Size;
    else return std::nullopt;
    return tag;
  }
  if (inside == "b") return tag;
  if (inside == "i") {
    tag.kind = TagKind::Italic;
    return tag;
  }
  if (inside.starts_with("color=")) {
    auto color = RichText::ParseHexColor(inside.substr(6));
    if (!color) return std::nullopt;
    tag.kind = TagKind::Color;
    tag.color = *color;
    return tag;
  }
  if (inside.starts_with("size=")) {
    auto size = ParseSize(inside.substr(5));
    if (!size) return std::nullopt;
    tag.kind = TagKind::Size;
    tag.size = *size;
    return tag;
  }
  return std::nullopt;
}

// The innermost open colour and size win; with none open, the optional stays empty.
TextRun RunFor(const Style& style) {
  TextRun run;
  run.bold = style.bold > 0;
  run.italic = style.italic > 0;
  if (!style.colors.empty()) run.color = style.colors.back();
  if (!style.sizes.empty()) run.size = style.sizes.back();
  return run;
}

bool SameStyle(const TextRun& a, const TextRun& b) {
  return a.bold == b.bold && a.italic == b.italic && a.color == b.color && a.size == b.size;
}

}  // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view text) {
  // One matching pair of quotes is removed. The length check keeps a lone quote from counting as
  // both the opening and the closing one.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    text = text.substr(1, text.size() - 2);
  }
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits are given.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
  std::vector<TextRun> runs;
  Style style;
  TextRun current = RunFor(style);
  auto flush = [&] {
    if (current.text.empty()) return;
    // Tags that end up changing nothing leave no split: "a<b></b>b" flushes "a", skips the empty
    // bold run, and joins "b" to the first run.
    if (!runs.empty() && SameStyle(runs.back(), current)) {
      runs.back().text += current.text;
    } else {
      runs.push_back(current);
    }
    current.text.clear();
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i + 1);
      std::optional<Tag> tag;
      // When the tag is not recognised, only the '<' is taken as text and scanning resumes right
      // after it. In "a < b <b>c</b>" the first '<' reads " b <b" and fails, yet the real <b> is
      // still found.
      if (close != std::string_view::npos) tag = ReadTag(text.substr(i + 1, close - i - 1));
      if (tag) {
        // The text gathered so far belongs to the old style, so it must be flushed before the
        // style changes.
        flush();
        switch (tag->kind) {
          case TagKind::Bold:
            if (!tag->closing) ++style.bold;
            else if (style.bold > 0) --style.bold;
            break;
          case TagKind::Italic:
            if (!tag->closing) ++style.italic;
            else if (style.italic > 0) --style.italic;
            break;
          case TagKind::Color:
            if (!tag->closing) style.colors.push_back(tag->color);
            else if (!style.colors.empty()) style.colors.pop_back();
            break;
          case TagKind::Size:
            if (!tag->closing) style.sizes.push_back(tag->size);
            else if (!style.sizes.empty()) style.sizes.pop_back();
            break;
        }
        current = RunFor(style);
        i = close + 1;
        continue;
      }
    }
    current.text += text[i];
    ++i;
  }
  // Emits the text after the last tag; tags still open at the end simply apply up to here.
  flush();
  return runs;
}

std::string RichText::Plain(std::string_view text) {
  std::string out;
  for (const TextRun& run : Parse(text)) out += run.text;
  return out;
}

}  // namespace platform
