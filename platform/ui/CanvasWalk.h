#pragma once
// CanvasWalk: the canvases of the loaded scenes as one frame draws them and the
// pointer hits them (see Canvas.h for the model). Layers come lowest first, each
// layer's nodes in draw order: scenes, roots, then depth first with children after
// their parent, siblings in order.
#include <optional>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class Runtime;

struct CanvasLayer {
  const Canvas* canvas = nullptr;  // null: the implicit canvas
  bool worldSpace = false;
  int sortingOrder = 0;
  std::vector<CanvasNode> nodes;
};

class CanvasWalk {
 public:
  // `display`: the reference rectangle the overlay canvases fit into.
  static std::vector<CanvasLayer> Collect(const Runtime& runtime, const Rect& display);
  // The node's clip narrowed to its own rectangle on the display (what a mask on it clips to).
  static Rect ClipTo(const CanvasNode& node);
  // The node of `to`, a descendant of the object of `from` (or that object), placed
  // as the walk places it; nothing when `to` is not below it.
  static std::optional<CanvasNode> Descend(const CanvasNode& from, GameObject& to);
  // True when `point` (display units) is inside the node's rectangle and clip.
  static bool Contains(const CanvasNode& node, Vector2 point);
  // Every enabled graphic of the layer, in order.
  static void Populate(const CanvasLayer& layer, DrawContext& context);
};

}  // namespace platform
