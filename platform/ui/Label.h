#pragma once
// Label: text drawn in its rectangle. With richText set, the text's tags (see
// RichText) style it and are not shown; runs() is the text split by style.
// The text back end (TextRenderer) shapes and draws it: `font` is a family name as
// fontconfig knows it (empty: Noto Sans), with the Noto families for Thai and
// Chinese behind it for every character it lacks; lines wrap at word breaks (and
// between characters where a word is longer than the line) when wordWrap is set;
// Truncate drops the lines that overflow the rectangle, Overflow draws them.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
enum class TextOverflow { Overflow, Truncate };

class Label final : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  std::string font;
  TextAlignment alignment = TextAlignment::Left;
  VerticalAlignment verticalAlignment = VerticalAlignment::Top;
  bool wordWrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  // Set by an input field whose line is wider than the label: the text is moved
  // left by this much and cut off at the label's rectangle.
  std::optional<float> scroll;

  // Runs of one style; without richText, the whole text as one plain run.
  const std::vector<TextRun>& runs() const;
  // What is shown: the text without its tags.
  std::string ShownText() const;

  void Populate(DrawContext& context, const CanvasNode& node) const override;

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  bool richText_ = true;
  mutable std::vector<TextRun> runs_;
  mutable bool runsValid_ = false;
};

}  // namespace platform
