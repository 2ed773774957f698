#pragma once
// TextRenderer: the text back end labels draw through (shaping and the glyph
// atlases live in platform/render); a label with no text renderer draws nothing.
#include <cstddef>
#include <vector>

#include "platform/ui/Rect.h"

namespace platform {

class DrawList;
class Label;
struct CanvasNode;

// A place a caret can stand in a label's shown text as laid out: before the
// glyph cluster starting at byte `offset`, or at the end of a line (then `offset`
// is where the next line starts). In the label's own units, y up.
struct CaretStop {
  std::size_t offset = 0;
  int line = 0;
  float x = 0.0f;
  float bottom = 0.0f;  // the line's descent below its baseline
  float top = 0.0f;     // its ascent above
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Adds the label's glyph quads, laid out in node.rect, their colours' alpha times
  // `groupAlpha` (the canvas groups above it).
  virtual void Draw(const Label& label, const CanvasNode& node, float groupAlpha, DrawList& list) = 0;
  // The caret places of the label laid out in `rect`, in reading order, one line
  // after another; the last one ends the last line shown.
  virtual std::vector<CaretStop> CaretStops(const Label& label, const Rect& rect) = 0;
  // After each frame drawn: what was kept for labels not drawn in it may go.
  virtual void EndFrame() {}
};

}  // namespace platform
