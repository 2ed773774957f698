#pragma once
// ScrollRect: a view (the viewport, else its own rectangle) onto a larger content
// that the player drags or scrolls with the wheel, horizontally, vertically or
// both. Positions are the content's anchored position; bounds are compared in
// canvas units, where content smaller than the view counts as the view's size.
//
// Movement past the edges: Unrestricted lets the content go anywhere; Clamped
// stops it at the edges; Elastic lets a drag pull it past them against a growing
// resistance, and springs it back when released (elasticity: the spring's time).
// Released with inertia, the content keeps its drag speed and slows by
// decelerationRate per second. Each frame updates the scroll bars (their size is
// the share of the content in view, their value the normalised position) and
// tells onValueChanged when the normalised position changed. Time is real time,
// so scroll views still move while the game is paused.
//
// normalizedPosition: (0, 0) shows the content's bottom-left corner, (1, 1) its
// top-right; x is 0 and y is 1 at the usual start (left, top).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIEvent.h"

namespace platform {

enum class MovementType { Unrestricted, Elastic, Clamped };
enum class ScrollbarVisibility { Permanent, AutoHide };

class ScrollRect final : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 60.0f;  // canvas units per wheel step
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  BasicUIEvent<Vector2> onValueChanged;

  Scrollbar* horizontalScrollbar() const { return horizontalBar_.get(); }
  Scrollbar* verticalScrollbar() const { return verticalBar_.get(); }
  // The bar's value then drives the position (and the position the bar).
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  // The rectangles of the view and of the content (grown to the view's size) in canvas units.
  Rect ViewBounds() const;
  Rect ContentBounds() const;

  bool HandlesPointer(PointerEventType type) const override;
  void OnPointer(const PointerEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  friend class UiControls;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  // How far the content, moved by `delta`, would lie past the edges of the view.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  void UpdateScrollbars(Vector2 offset);
  void BindBars();
  void UnbindBars();
  void OnBeginDrag(Vector2 point);
  void OnDrag(Vector2 point);
  void OnScroll(Vector2 delta);

  Ref<Scrollbar> horizontalBar_;
  Ref<Scrollbar> verticalBar_;
  BasicUIEvent<float>::ListenerId horizontalListener_ = 0;
  BasicUIEvent<float>::ListenerId verticalListener_ = 0;
  Vector2 velocity_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStart_{};
  Vector2 contentStart_{};
  Vector2 previousPosition_{};
  Vector2 previousNormalized_{};
};

}  // namespace platform
