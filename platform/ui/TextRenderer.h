#pragma once
// TextRenderer: the text back end labels draw through (shaping and the glyph
// atlases live in platform/render); a label with no text renderer draws nothing.
namespace platform {

class DrawList;
class Label;
struct CanvasNode;

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Adds the label's glyph quads, laid out in node.rect, their colours' alpha times
  // `groupAlpha` (the canvas groups above it).
  virtual void Draw(const Label& label, const CanvasNode& node, float groupAlpha, DrawList& list) = 0;
  // After each frame drawn: what was kept for labels not drawn in it may go.
  virtual void EndFrame() {}
};

}  // namespace platform
