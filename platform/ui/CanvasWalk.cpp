/*
 * Turns the object hierarchy into layers of placed nodes and serves the drawing and hit tests made
 * on them. Collect runs a Walker over the roots; Visit hands each node's matrix, rectangle and
 * clip down to its children, and opens a new layer at an enabled Canvas that lies in no other.
 * Finish then orders the layers and drops the empty ones. Descend uses the same ChildNode step as
 * the walk to place a single object below a known node.
 */
#include "platform/ui/CanvasWalk.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// A disabled Canvas counts as none, so its subtree stays in the surrounding layer.
const Canvas* CanvasOf(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas != nullptr && canvas->enabled() ? canvas : nullptr;
}

// No `a` means unclipped. Disjoint rectangles give a zero size instead of a negative one: spans
// 0..10 and 20..30 give x0 = 20 and x1 = 10, hence width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The box around the four transformed corners. For a rotated node it is larger than the node: a
// 100 x 100 square turned by 45 degrees gives about 141 x 141.
Rect DisplayBounds(const CanvasNode& node) {
  const Vector2 lo = node.rect.min(), hi = node.rect.max();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (const glm::vec4 corner : {glm::vec4(lo.x, lo.y, 0, 1), glm::vec4(hi.x, lo.y, 0, 1), glm::vec4(hi.x, hi.y, 0, 1),
                                 glm::vec4(lo.x, hi.y, 0, 1)}) {
    const glm::vec4 p = node.matrix * corner;
    minX = first ? p.x : std::min(minX, p.x);
    maxX = first ? p.x : std::max(maxX, p.x);
    minY = first ? p.y : std::min(minY, p.y);
    maxY = first ? p.y : std::max(maxY, p.y);
    first = false;
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// What clips the children of `node`: its own clip, and its rectangle when it masks.
std::optional<Rect> ClipBelow(const CanvasNode& node) {
  const Mask* mask = node.object != nullptr ? node.object->GetComponent<Mask>() : nullptr;
  if (mask != nullptr && mask->enabled()) return CanvasWalk::ClipTo(node);
  return node.clip;
}

// `object` placed in its parent's node (objects without a RectTransform take the parent's rectangle).
CanvasNode ChildNode(const CanvasNode& parent, GameObject& object) {
  CanvasNode node;
  node.object = &object;
  node.clip = ClipBelow(parent);
  if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
    const Rect placed = rect->RectIn(parent.rect);
    const Vector2 pivot{placed.x + placed.width * rect->pivot.x, placed.y + placed.height * rect->pivot.y};
    // Moving to the pivot before applying the local matrix makes rotation and scale act around the
    // pivot. The rectangle is then expressed relative to it: a placed rectangle at (50, 20) of
    // size 100 x 40 with pivot (0.5, 0.5) has its pivot at (100, 40) and becomes (-50, -20, 100,
    // 40).
    node.matrix = glm::translate(parent.matrix, {pivot.x, pivot.y, 0.0f}) * object.transform().localMatrix();
    node.rect = {placed.x - pivot.x, placed.y - pivot.y, placed.width, placed.height};
  } else {
    node.matrix = parent.matrix * object.transform().localMatrix();
    node.rect = parent.rect;
  }
  return node;
}

class Walker {
 public:
  explicit Walker(const Rect& display) : display_(display) {
    // Its null canvas is what tells Visit that a subtree is not inside a canvas yet.
    layers_.push_back(CanvasLayer{});  // the implicit canvas
  }

  void Root(GameObject& root) {
    CanvasNode parent;
    parent.rect = display_;
    Visit(root, parent, 0);
  }

  std::vector<CanvasLayer> Finish() {
    // The sort must be stable to keep equal orders in hierarchy order. The implicit layer was
    // pushed first, so it stays beneath overlay canvases of order 0.
    std::stable_sort(layers_.begin(), layers_.end(), [](const CanvasLayer& a, const CanvasLayer& b) {
      if (a.worldSpace != b.worldSpace) return a.worldSpace;  // the world first, overlays on top
      return a.sortingOrder < b.sortingOrder;
    });
    std::erase_if(layers_, [](const CanvasLayer& layer) { return layer.nodes.empty(); });
    return std::move(layers_);
  }

 private:
  // `layer`: index into layers_ of the canvas this subtree belongs to.
  void Visit(GameObject& object, const CanvasNode& parent, std::size_t layer) {
    if (!object.activeInHierarchy()) return;
    CanvasNode node;
    node.object = &object;
    node.clip = ClipBelow(parent);
    const Canvas* canvas = layers_[layer].canvas == nullptr ? CanvasOf(object) : nullptr;
    if (canvas != nullptr) {
      // An index and not a reference, because push_back here and in deeper visits can reallocate
      // layers_.
      layer = layers_.size();
      CanvasLayer fresh;
      fresh.canvas = canvas;
      fresh.sortingOrder = canvas->sortingOrder;
      fresh.worldSpace = canvas->renderMode == CanvasRenderMode::WorldSpace;
      layers_.push_back(std::move(fresh));
      const Vector2 size = canvas->referenceResolution;
      if (layers_[layer].worldSpace) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        const Vector2 own = rect != nullptr ? rect->sizeDelta : size;
        const Vector2 pivot = rect != nullptr ? rect->pivot : Vector2{0.5f, 0.5f};
        // The full world matrix replaces the parent's node matrix, since this layer is placed in
        // the 3D world and not on the display.
        node.matrix = object.transform().localToWorldMatrix();
        node.rect = {-own.x * pivot.x, -own.y * pivot.y, own.x, own.y};
      } else {
        // Scale to fit, centred: the reference rectangle's origin at the display's.
        const float scale = std::min(display_.width / size.x, display_.height / size.y);
        // Half of the space left over goes on each side. With a 1080 x 1920 display at the origin
        // and a 1080 x 1080 reference, scale is min(1, 1.78) = 1, so x = 0 and y = 420.
        const float x = display_.x + (display_.width - size.x * scale) * 0.5f;
        const float y = display_.y + (display_.height - size.y * scale) * 0.5f;
        node.matrix = glm::scale(glm::translate(glm::mat4(1.0f), {x, y, 0.0f}), {scale, scale, 1.0f});
        node.rect = {0, 0, size.x, size.y};
      }
    } else {
      node = ChildNode(parent, object);
    }
    layers_[layer].nodes.push_back(node);
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), node, layer);
  }

  Rect display_;
  std::vector<CanvasLayer> layers_;
};

}  // namespace

std::vector<CanvasLayer> CanvasWalk::Collect(const Runtime& runtime, const Rect& display) {
  Walker walker(display);
  for (Scene* scene : runtime.loadedScenes()) {
    for (GameObject* root : scene->rootObjects()) walker.Root(*root);
  }
  return walker.Finish();
}

Rect CanvasWalk::ClipTo(const CanvasNode& node) { return *Intersect(node.clip, DisplayBounds(node)); }

// Climbs from `to` until it meets the object of `from`, then places the collected objects in
// reverse, outermost first, as each needs its parent's finished node. When both are the same
// object the path is empty and `from` comes back unchanged.
std::optional<CanvasNode> CanvasWalk::Descend(const CanvasNode& from, GameObject& to) {
  std::vector<GameObject*> path;
  for (Transform* at = &to.transform(); &at->gameObject() != from.object; at = at->parent()) {
    if (at->parent() == nullptr) return std::nullopt;
    path.push_back(&at->gameObject());
  }
  CanvasNode node = from;
  for (auto it = path.rbegin(); it != path.rend(); ++it) node = ChildNode(node, **it);
  return node;
}

bool CanvasWalk::Contains(const CanvasNode& node, Vector2 point) {
  // The clip is in display units, so it is tested before the point is taken into the node's own
  // units, where a rotated rectangle is a plain one.
  if (node.clip && !node.clip->Contains(point)) return false;
  const glm::mat4 inverse = glm::inverse(node.matrix);
  const glm::vec4 local = inverse * glm::vec4(point.x, point.y, 0.0f, 1.0f);
  return node.rect.Contains({local.x, local.y});
}

void CanvasWalk::Populate(const CanvasLayer& layer, DrawContext& context) {
  for (const CanvasNode& node : layer.nodes) {
    context.list.SetClip(node.clip);
    for (const auto& component : node.object->components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (graphic != nullptr && graphic->enabled()) graphic->Populate(context, node);
    }
  }
  // The list outlives this layer, so the last node's clip must not reach quads added later.
  context.list.SetClip(std::nullopt);
}

}  // namespace platform
