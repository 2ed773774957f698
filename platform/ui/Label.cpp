#include "platform/ui/Label.h"

#include "platform/core/GameObject.h"
#include <glm/gtc/matrix_transform.hpp>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/TextRenderer.h"

namespace platform {

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  runsValid_ = false;
}

void Label::SetRichText(bool on) {
  richText_ = on;
  runsValid_ = false;
}

const std::vector<TextRun>& Label::runs() const {
  // Parsed on demand: counters set the text every frame, and nothing reads the
  // runs until something draws.
  if (!runsValid_) {
    if (richText_) {
      runs_ = RichText::Parse(text_);
    } else {
      runs_.clear();
      if (!text_.empty()) {
        TextRun run;
        run.text = text_;
        runs_.push_back(std::move(run));
      }
    }
    runsValid_ = true;
  }
  return runs_;
}

std::string Label::ShownText() const {
  std::string out;
  for (const TextRun& run : runs()) out += run.text;
  return out;
}

void Label::Populate(DrawContext& context, const CanvasNode& node) const {
  if (context.text == nullptr || text_.empty()) return;
  const float alpha = CanvasGroup::EffectiveAlpha(gameObject());
  if (!scroll) {
    context.text->Draw(*this, node, alpha, context.list);
    return;
  }
  // Moved by the matrix, not the rectangle, so the layout stays the one already made.
  CanvasNode moved = node;
  moved.matrix = glm::translate(node.matrix, {-*scroll, 0.0f, 0.0f});
  context.list.SetClip(CanvasWalk::ClipTo(node));
  context.text->Draw(*this, moved, alpha, context.list);
  context.list.SetClip(node.clip);
}

}  // namespace platform
