/*
 * Moves a content rectangle behind a view in response to drags, the wheel, scroll bars and its own
 * momentum. OnPointer changes the content's anchored position directly, and OnUpdate then applies
 * spring or inertia, samples the drag speed, refreshes the bars and reports changes.
 * CalculateOffset is the shared edge test: it returns the correction that brings the content back
 * to the view's edge, and each movement type uses that differently. Bars and view drive each other
 * through listeners that are bound while the component is enabled.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"

namespace platform {

namespace {

// Axis 0 is x and anything else is y, which lets the code below handle both directions in one
// loop.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
float Max(const Rect& r, int axis) { return Min(r, axis) + Size(r, axis); }

// The pull a drag past the edge gets: it approaches the view's size, never reaches it.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // With a view of 100 and an overstretch of 100, this is (1 - 1 / 1.55) * 100, about 35.5. The
  // sign of the overstretch is kept.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the elastic return).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // The floor keeps omega finite when elasticity is zero. The speed is both read and written, so
  // the caller must carry it from frame to frame.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // If the step would carry past the target, it lands exactly on it and the speed becomes zero, so
  // the spring does not oscillate.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    speed = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

Rect ScrollRect::ViewBounds() const {
  const Rect canvas = EventSystem::Of(runtime()).canvas();
  const GameObject& view = viewport ? viewport->gameObject() : gameObject();
  return RectTransform::WorldRectOf(view, canvas);
}

Rect ScrollRect::ContentBounds() const {
  const RectTransform* own = content.get();
  if (own == nullptr) return {};
  const Rect view = ViewBounds();
  Rect bounds = RectTransform::WorldRectOf(own->gameObject(), EventSystem::Of(runtime()).canvas());
  // Content smaller than the view counts as the view's size, grown about its pivot.
  const float excessX = view.width - bounds.width;
  // Content 100 wide with pivot 0.5 in a view of 300 has an excess of 200: its left edge moves 100
  // to the left and its width becomes 300.
  if (excessX > 0.0f) {
    bounds.x -= excessX * own->pivot.x;
    bounds.width = view.width;
  }
  const float excessY = view.height - bounds.height;
  if (excessY > 0.0f) {
    bounds.y -= excessY * own->pivot.y;
    bounds.height = view.height;
  }
  return bounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  if (horizontal) {
    // A negative toMin is a gap between the view's left edge and the content. For a view of 0 to
    // 100 and content of 0 to 300 moved by 20, toMin is -20, and adding it closes the gap. The
    // 0.001 tolerance ignores rounding noise.
    const float toMin = Min(view, 0) - (Min(bounds, 0) + delta.x);
    const float toMax = Max(view, 0) - (Max(bounds, 0) + delta.x);
    if (toMin < -0.001f) {
      offset.x = toMin;
    } else if (toMax > 0.001f) {
      offset.x = toMax;
    }
  }
  if (vertical) {
    // The top edge wins: content shorter than the view rests against the top.
    const float toMin = Min(view, 1) - (Min(bounds, 1) + delta.y);
    const float toMax = Max(view, 1) - (Max(bounds, 1) + delta.y);
    if (toMax > 0.001f) {
      offset.y = toMax;
    } else if (toMin < -0.001f) {
      offset.y = toMin;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* own = content.get();
  if (own == nullptr) return;
  // An axis that does not scroll keeps its present position, whatever the caller worked out.
  if (!horizontal) position.x = own->anchoredPosition.x;
  if (!vertical) position.y = own->anchoredPosition.y;
  own->anchoredPosition = position;
}

float ScrollRect::NormalizedPosition(int axis) const {
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const float hidden = Size(bounds, axis) - Size(view, axis);
  if (hidden <= 0.0f) return Min(view, axis) > Min(bounds, axis) ? 1.0f : 0.0f;
  // For a view of 0 to 100 and content of -50 to 250, 200 units are hidden and 50 of them lie
  // before the view, which gives 0.25.
  return (Min(view, axis) - Min(bounds, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* own = content.get();
  if (own == nullptr || !std::isfinite(value)) return;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const float hidden = Size(bounds, axis) - Size(view, axis);
  // The inverse of NormalizedPosition: 0.25 with 200 hidden units puts the content's minimum 50
  // below the view's. The value is not clamped, so one outside 0 to 1 moves the content past an
  // edge.
  const float wantedMin = Min(view, axis) - value * hidden;
  const float moved = At(own->anchoredPosition, axis) + wantedMin - Min(bounds, axis);
  // Differences up to 0.01 are ignored; a real move also stops this axis, so old momentum does not
  // carry the content off the requested position.
  if (std::abs(At(own->anchoredPosition, axis) - moved) > 0.01f) {
    At(own->anchoredPosition, axis) = moved;
    At(velocity_, axis) = 0.0f;
  }
}

bool ScrollRect::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || type == PointerEventType::EndDrag ||
         type == PointerEventType::Scroll;
}

void ScrollRect::OnPointer(const PointerEventData& data) {
  if (!isActiveAndEnabled() || !content) return;
  switch (data.type) {
    case PointerEventType::BeginDrag:
      OnBeginDrag(data.pressPosition);
      break;
    case PointerEventType::Drag:
      // OnDisable clears dragging_, so a drag interrupted that way stays ignored until a new
      // BeginDrag.
      if (dragging_) OnDrag(data.position);
      break;
    case PointerEventType::EndDrag:
      dragging_ = false;
      break;
    case PointerEventType::Scroll:
      OnScroll(data.scrollDelta);
      break;
    default:
      break;
  }
}

// From the press, not from where the drag threshold was crossed: the content stays under the finger.
void ScrollRect::OnBeginDrag(Vector2 point) {
  velocity_ = {};
  pointerStart_ = point;
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(Vector2 point) {
  // Each position is measured from the start of the drag, so rounding and edge corrections do not
  // build up between events.
  Vector2 position = contentStart_ + (point - pointerStart_);
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition);
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    // The position now rests at the edge and the offset points inwards, so subtracting the damped
    // pull moves it back outwards: an offset of -100 in a view of 100 leaves it about 35.5 past
    // the edge.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnScroll(Vector2 delta) {
  // The wheel moves the view: turned away from the player (y up) or to the right,
  // the content moves down or left. A view that scrolls one way only takes the
  // larger of the two wheel axes.
  Vector2 step{-delta.x, -delta.y};
  // In a view that scrolls only horizontally, a wheel step of (0, 1) becomes x = -1, which moves
  // the content 60 units left at the default sensitivity.
  if (vertical && !horizontal) {
    if (std::abs(step.x) > std::abs(step.y)) step.y = step.x;
    step.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::abs(step.y) > std::abs(step.x)) step.x = step.y;
    step.y = 0.0f;
  }
  // Stays set until the end of the next update, where it makes the elastic return three times
  // slower.
  scrolling_ = true;
  Vector2 position = content->anchoredPosition + step * scrollSensitivity;
  // Only Clamped is held at the edge here; Elastic may overshoot and is brought back by OnUpdate.
  if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - content->anchoredPosition);
  SetContentPosition(position);
}

void ScrollRect::OnUpdate() {
  RectTransform* own = content.get();
  if (own == nullptr) return;
  const float dt = runtime().time().unscaledDeltaTime;
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0.0f && (offset.x != 0.0f || offset.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f)) {
    Vector2 position = own->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      // Past an edge the spring replaces inertia on that axis, while the other axis may still
      // coast.
      if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
        float speed = At(velocity_, axis);
        const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
        At(position, axis) = SmoothDamp(At(own->anchoredPosition, axis), At(own->anchoredPosition, axis) + At(offset, axis),
                                        speed, smoothTime, dt);
        // Speeds under one unit per second are cut to zero, so the movement ends instead of
        // creeping on.
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        At(velocity_, axis) = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
        // speed of 1000 is 135 after one second.
        At(velocity_, axis) *= std::pow(decelerationRate, dt);
        if (std::abs(At(velocity_, axis)) < 1.0f) At(velocity_, axis) = 0.0f;
        At(position, axis) += At(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - own->anchoredPosition);
    SetContentPosition(position);
  }
  // Drag speed is blended in over several frames to smooth jitter: a 0.02 second frame contributes
  // 20 percent, and frames of 0.1 seconds or more replace the velocity outright. This is the speed
  // inertia starts from on release.
  if (dragging_ && inertia && dt > 0.0f) {
    const Vector2 speed = (own->anchoredPosition - previousPosition_) * (1.0f / dt);
    velocity_ = Vector2::Lerp(velocity_, speed, std::min(1.0f, dt * 10.0f));
  }
  // Must follow the speed sample above, which needs last frame's position.
  previousPosition_ = own->anchoredPosition;
  // The offset is calculated afresh because the content may have moved since the one taken at the
  // top.
  UpdateScrollbars(CalculateOffset({}));
  const Vector2 now = normalizedPosition();
  if (now != previousNormalized_) {
    previousNormalized_ = now;
    onValueChanged.Invoke(now);
  }
  scrolling_ = false;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  Scrollbar* bars[2] = {horizontalBar_.get(), verticalBar_.get()};
  const ScrollbarVisibility shown[2] = {horizontalScrollbarVisibility, verticalScrollbarVisibility};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (bar == nullptr) continue;
    const float contentSize = Size(bounds, axis);
    // A view of 100 on content of 400 gives 0.25; pulled 20 past the edge, it shrinks to 80 / 400
    // = 0.2.
    bar->SetSize(contentSize > 0.0f ? (Size(view, axis) - std::abs(At(offset, axis))) / contentSize : 1.0f);
    // Notifying would call the listener from BindBars and write the position straight back into
    // the content.
    bar->SetValueWithoutNotify(NormalizedPosition(axis));
    if (shown[axis] == ScrollbarVisibility::AutoHide) {
      const bool needed = Size(bounds, axis) > Size(view, axis) + 0.01f;
      if (bar->gameObject().activeSelf() != needed) bar->gameObject().SetActive(needed);
    }
  }
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  // Unbinding comes first because it needs the old bar to remove the listener from. Both bars are
  // released and bound again; while disabled, binding is left to OnEnable.
  UnbindBars();
  horizontalBar_ = bar;
  if (isActiveAndEnabled()) BindBars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  UnbindBars();
  verticalBar_ = bar;
  if (isActiveAndEnabled()) BindBars();
}

void ScrollRect::BindBars() {
  // The listeners hold a Ref and check it on each call, since a bar may outlive this view.
  Ref<ScrollRect> self(this);
  if (Scrollbar* bar = horizontalBar_.get()) {
    horizontalListener_ = bar->onValueChanged.AddListener([self](float value) {
      if (ScrollRect* rect = self.get()) rect->SetNormalizedPosition(value, 0);
    });
  }
  if (Scrollbar* bar = verticalBar_.get()) {
    verticalListener_ = bar->onValueChanged.AddListener([self](float value) {
      if (ScrollRect* rect = self.get()) rect->SetNormalizedPosition(value, 1);
    });
  }
}

void ScrollRect::UnbindBars() {
  if (Scrollbar* bar = horizontalBar_.get()) bar->onValueChanged.RemoveListener(horizontalListener_);
  if (Scrollbar* bar = verticalBar_.get()) bar->onValueChanged.RemoveListener(verticalListener_);
  // Cleared so that an id issued by one bar is not later used on another.
  horizontalListener_ = verticalListener_ = 0;
}

void ScrollRect::OnEnable() {
  BindBars();
  // Takes the present position as the baseline, so being enabled does not by itself count as a
  // change.
  previousNormalized_ = normalizedPosition();
}

void ScrollRect::OnDisable() {
  UnbindBars();
  // Drops the drag and the momentum, so the view does not resume an old movement when enabled
  // again.
  dragging_ = false;
  velocity_ = {};
}

}  // namespace platform
