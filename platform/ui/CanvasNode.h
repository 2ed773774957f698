#pragma once
#include <optional>

#include <glm/mat4x4.hpp>

#include "platform/ui/Rect.h"

namespace platform {

class DrawList;
class GameObject;
class TextRenderer;

// One object as the canvas walk meets it: its rectangle in its own units (the
// pivot at the origin) and the matrix from those units to the display (or, in a
// world-space canvas, to the world).
struct CanvasNode {
  GameObject* object = nullptr;
  glm::mat4 matrix{1.0f};
  Rect rect;
  std::optional<Rect> clip;  // display units, from the masks above
};

// What a graphic draws into; text is null when no text back end runs (headless).
struct DrawContext {
  DrawList& list;
  TextRenderer* text = nullptr;
};

}  // namespace platform
