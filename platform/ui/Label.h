#pragma once
// Label: text drawn in its rectangle. With richText set, the text's tags (see
// RichText) style it and are not shown; runs() is the text split by style.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace platform {

class Label final : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  std::string font;

  // Runs of one style; without richText, the whole text as one plain run.
  const std::vector<TextRun>& runs() const;
  // What is shown: the text without its tags.
  std::string ShownText() const;

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  bool richText_ = true;
  mutable std::vector<TextRun> runs_;
  mutable bool runsValid_ = false;
};

}  // namespace platform
