/*
 * Arranges the active children in cells and sizes the content to fit them. OnUpdate compares the
 * children with the last snapshot, and a difference or a set Refresh leads to ApplyLayout, which
 * measures the viewport, works out CellSize, resizes the content, corrects the scroll and then
 * places each child. The LIST_ methods use the same children as a pool, so what they switch, copy
 * or destroy reaches the grid through the snapshot or Refresh.
 */
#include "toolkit/widgets/AnimatedGridLayout.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"

namespace toolkit {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

namespace {

// With both anchors on one point, sizeDelta is the size itself, and anchoredPosition counts from
// the parent's top left corner, with y negative downward.
void PinTopLeft(RectTransform& rect) {
  rect.pivot = AnimatedGridLayout::TopLeftPivot;
  rect.anchorMin = AnimatedGridLayout::TopLeftPivot;
  rect.anchorMax = AnimatedGridLayout::TopLeftPivot;
}

// Both targets are needed: PlaceChild starts its moves on the RectTransform, LIST_Remove on the
// transform.
void StopTweens(GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) platform::Tweens::Kill(*rect);
  platform::Tweens::Kill(object.transform());
}

}  // namespace

void AnimatedGridLayout::OnCreate() {
  if (!Content) Content = GetComponent<RectTransform>();
}

void AnimatedGridLayout::OnStart() {
  ApplyLayout(false);
  // Without this first snapshot the first OnUpdate would take existing children for new ones and
  // lay out again with animation.
  seenChildren_ = ChildState();
}

void AnimatedGridLayout::OnUpdate() {
  // The comparison covers order as well, so moving a child among its siblings also causes a
  // layout.
  if (std::vector<std::pair<const GameObject*, bool>> now = ChildState(); now != seenChildren_) {
    seenChildren_ = std::move(now);
    Refresh = true;
  }
  // ApplyLayout clears Refresh only when it reaches its end. After an early return, such as for a
  // viewport without size, it is tried again on the next frame.
  if (Refresh) ApplyLayout(true);
}

std::vector<std::pair<const GameObject*, bool>> AnimatedGridLayout::ChildState() const {
  std::vector<std::pair<const GameObject*, bool>> out;
  for (const platform::Transform* child : transform().children()) {
    out.emplace_back(&child->gameObject(), child->gameObject().activeSelf());
  }
  return out;
}

Vector2 AnimatedGridLayout::CellPosition(int k) const {
  const int line = k / Across();
  const int place = k % Across();
  if (VerticalGrow) return {CellSize.x * static_cast<float>(place), -CellSize.y * static_cast<float>(line)};
  return {CellSize.x * static_cast<float>(line), -CellSize.y * static_cast<float>(place)};
}

void AnimatedGridLayout::PlaceChild(RectTransform& cell, int k, bool animate) {
  PinTopLeft(cell);
  cell.sizeDelta = CellSize;
  const Vector2 target = CellPosition(k);
  if (animate) {
    // An earlier move still running would pull the cell towards its old target.
    StopTweens(cell.gameObject());
    platform::Tweens::AnchorPos(cell, target, AnimCollapseDuration)->SetEase(AnimCollapse);
  } else {
    cell.anchoredPosition = target;
  }
}

void AnimatedGridLayout::ApplyLayout(bool animate) {
  const platform::Transform* parent = transform().parent();
  if (parent == nullptr) return;
  const platform::Rect viewport =
      RectTransform::WorldRectOf(parent->gameObject(), platform::EventSystem::Of(runtime()).canvas());
  if ((VerticalGrow && viewport.width == 0.0f) || (!VerticalGrow && viewport.height == 0.0f)) return;
  if (!Content) Content = GetComponent<RectTransform>();
  RectTransform* content = Content.get();
  if (content == nullptr) return;
  PinTopLeft(*content);

  // Both sides start at the desired size, then the side across the growth becomes an equal share
  // of the viewport: 900 wide with 3 columns gives cells 300 wide.
  CellSize = {DesiredCellHeightOrWidth, DesiredCellHeightOrWidth};
  if (VerticalGrow) {
    CellSize.x = viewport.width / static_cast<float>(Across());
  } else {
    CellSize.y = viewport.height / static_cast<float>(Across());
  }
  const int active = LIST_ActiveChildCount();
  // Rounds up: 7 children with 3 across need (7 + 2) / 3 = 3 lines, and no children need 0.
  const int lines = (active + Across() - 1) / Across();
  const Vector2 before = content->sizeDelta;
  content->sizeDelta = VerticalGrow ? Vector2{viewport.width, static_cast<float>(lines) * CellSize.y}
                                    : Vector2{static_cast<float>(lines) * CellSize.x, viewport.height};
  const float grownBy = VerticalGrow ? content->sizeDelta.y - before.y : content->sizeDelta.x - before.x;
  // Runs after the resize because ClampScroll reads the new sizeDelta.
  if (grownBy != 0.0f) ClampScroll(grownBy > 0.0f, animate);

  int k = 0;
  for (platform::Transform* child : transform().children()) {
    // Hidden children do not advance k, so they leave no gap. An active child without a
    // RectTransform is not placed but still uses up a cell.
    if (!child->gameObject().activeSelf()) continue;
    if (auto* cell = child->gameObject().GetComponent<RectTransform>()) PlaceChild(*cell, k, animate);
    ++k;
  }

  if (auto* scroll = gameObject().GetComponentInParent<platform::ScrollRect>()) {
    scroll->horizontal = !VerticalGrow;
    scroll->vertical = VerticalGrow;
    scroll->horizontalScrollbarVisibility = platform::ScrollbarVisibility::Permanent;
    scroll->verticalScrollbarVisibility = platform::ScrollbarVisibility::Permanent;
  }
  Refresh = false;
}

void AnimatedGridLayout::ClampScroll(bool hasgrown, bool animate) {
  RectTransform& content = *Content.get();
  const platform::Rect viewport = RectTransform::WorldRectOf(transform().parent()->gameObject(),
                                                             platform::EventSystem::Of(runtime()).canvas());
  const float v = VerticalGrow ? viewport.height : viewport.width;
  const float c = VerticalGrow ? content.sizeDelta.y : content.sizeDelta.x;
  // The length from the start of the view to the end of the content: 900 of content scrolled by
  // 100 leaves 800.
  const float r = VerticalGrow ? c - content.anchoredPosition.y : c + content.anchoredPosition.x;
  float o = 0.0f;
  // If content grows to 900 in a view of 600 while at the start, r is 900 and o is -300, which
  // moves the view to the end. A view that reaches past the end of longer content is also moved to
  // the end; with o at 0 it goes to the start.
  if (c > v && (r < v || (r > v && hasgrown))) o = v - c;
  const Vector2 target = VerticalGrow ? Vector2{0.0f, -o} : Vector2{o, 0.0f};
  if (animate) {
    platform::Tweens::AnchorPos(content, target, AnimCollapseDuration)->SetEase(AnimCollapse);
  } else {
    content.anchoredPosition = target;
  }
}

void AnimatedGridLayout::ScrollToStart() {
  ApplyLayout(false);
  if (RectTransform* content = Content.get()) {
    // A scroll animation still running would carry the content away from the start again.
    platform::Tweens::Kill(*content);
    content->anchoredPosition = {0.0f, 0.0f};
  }
}

int AnimatedGridLayout::LIST_ActiveChildCount() const {
  int count = 0;
  for (const platform::Transform* child : transform().children()) count += child->gameObject().activeSelf() ? 1 : 0;
  return count;
}

// The id counts all children, hidden ones too, so it is not the cell number k, which counts active
// ones only.
platform::Transform* AnimatedGridLayout::LIST_GetChildTransform(int id) const {
  const std::size_t count = transform().childCount();
  if (count == 0) {
    platform::Log::Error("AnimatedGridLayout has no children");
    return nullptr;
  }
  if (id < 0 || static_cast<std::size_t>(id) >= count) {
    platform::Log::Error("AnimatedGridLayout Child ID " + std::to_string(id) + " is out of range ");
    return nullptr;
  }
  return &transform().GetChild(static_cast<std::size_t>(id));
}

GameObject* AnimatedGridLayout::LIST_GetChild(int id) const {
  platform::Transform* child = LIST_GetChildTransform(id);
  return child == nullptr ? nullptr : &child->gameObject();
}

GameObject* AnimatedGridLayout::LIST_CloneChild(int id) {
  platform::Transform* source = LIST_GetChildTransform(id);
  if (source == nullptr) return nullptr;
  GameObject& copy = runtime().Instantiate(source->gameObject(), &transform());
  // The copy lies exactly over its source until it is given a cell.
  copy.transform().SetLocalPosition(source->localPosition());
  copy.transform().SetLocalRotation(source->localRotation());
  copy.transform().SetLocalScale(source->localScale());
  return &copy;
}

void AnimatedGridLayout::LIST_HideAll() {
  for (platform::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

GameObject* AnimatedGridLayout::LIST_GetUnusedFromPool() {
  if (transform().childCount() == 0) {
    platform::Log::Error("AnimatedGridLayout has no children");
    return nullptr;
  }
  for (platform::Transform* child : transform().children()) {
    if (child->gameObject().activeSelf()) continue;
    child->gameObject().SetActive(true);
    // Set explicitly because a child switched off and on again between two snapshots looks
    // unchanged to OnUpdate.
    Refresh = true;
    return &child->gameObject();
  }
  // With no hidden child left, the first child serves as the template, so the list must keep at
  // least one.
  GameObject* copy = LIST_CloneChild(0);
  if (copy == nullptr) return nullptr;
  copy->SetActive(true);
  // The copy is already active and so is counted: with 4 active children it goes to cell 3. It is
  // put there without animation, so it does not fly in from its source's place.
  if (auto* cell = copy->GetComponent<RectTransform>()) PlaceChild(*cell, LIST_ActiveChildCount() - 1, false);
  Refresh = true;
  return copy;
}

void AnimatedGridLayout::LIST_Remove(int id, bool animate, float animduration) {
  GameObject* child = LIST_GetChild(id);
  if (child == nullptr) return;
  if (!animate) {
    runtime().Destroy(*child);
    return;
  }
  // A layout move still under way would work against the slide out.
  StopTweens(*child);
  // The slide goes across the growth direction and ends 0.05 seconds before the child is
  // destroyed: for 0.5 it takes 0.45.
  platform::TweenPtr out = VerticalGrow ? platform::Tweens::LocalMoveX(child->transform(), -CellSize.x, animduration - 0.05f)
                                        : platform::Tweens::LocalMoveY(child->transform(), -CellSize.y, animduration - 0.05f);
  out->SetEase(platform::Ease::InBack);
  platform::Ref<GameObject> doomed(child);
  platform::Runtime& rt = runtime();
  rt.Delay(
      animduration,
      [doomed, &rt] {
        // The child may have been destroyed by other means during the delay, hence the Ref. Until
        // then it stays active and keeps its place in the count.
        if (GameObject* gone = doomed.get()) rt.Destroy(*gone);
      },
      platform::Ref<platform::Object>(child));
}

}  // namespace toolkit
