#pragma once
// AnimatedGridLayout: on the content object of a scroll view (its parent is the
// viewport), arranges the active children in a grid of cells with animated moves,
// and doubles as a pool of item objects.
//
// Growing vertically, Columns cells run across the viewport's width and rows are
// added downward, each DesiredCellHeightOrWidth high; growing horizontally,
// Columns cells run down the viewport's height and columns are added to the
// right. The content takes the grid's size; when it grows past the view, the view
// follows the new end, and when it shrinks while the view shows a middle part, the
// view goes back to the start. A change of children sets Refresh, and a set
// Refresh lays out with animation on the next frame.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"

namespace toolkit {

class AnimatedGridLayout final : public platform::Component {
 public:
  static constexpr platform::Vector2 TopLeftPivot{0.0f, 1.0f};

  bool Refresh = false;
  std::string ReadMe_Note = "Click REFRESH to update\n";
  bool VerticalGrow = true;
  int Columns = 1;
  float DesiredCellHeightOrWidth = 300.0f;
  float AnimCollapseDuration = 0.5f;
  platform::Ease AnimCollapse = platform::Ease::OutBounce;
  platform::Ref<platform::RectTransform> Content;
  platform::Vector2 CellSize{};

  void ApplyLayout(bool animate);
  void ScrollToStart();

  int LIST_ActiveChildCount() const;
  platform::Transform* LIST_GetChildTransform(int id) const;
  platform::GameObject* LIST_GetChild(int id) const;
  platform::GameObject* LIST_CloneChild(int id);
  void LIST_HideAll();
  platform::GameObject* LIST_GetUnusedFromPool();
  void LIST_Remove(int id, bool animate, float animduration);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // Columns, with 0 (or less) counted as 1.
  int Across() const { return Columns > 0 ? Columns : 1; }
  // The anchored position of cell k.
  platform::Vector2 CellPosition(int k) const;
  void PlaceChild(platform::RectTransform& cell, int k, bool animate);
  void ClampScroll(bool hasgrown, bool animate);
  // The children and their own active flags, to notice changes between frames.
  std::vector<std::pair<const platform::GameObject*, bool>> ChildState() const;

  std::vector<std::pair<const platform::GameObject*, bool>> seenChildren_;
};

}  // namespace toolkit
