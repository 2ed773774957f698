#pragma once
// HorizontalOrVerticalLayoutGroup: children in a row (horizontal) or a column
// (vertical), `spacing` apart. With childControlWidth/Height the group sets the
// children's sizes to their preferred sizes; with childForceExpandWidth/Height it
// also shares the space left over between them along the row (and stretches them
// across it). Without control, a child keeps its size and is only placed.
#include "platform/ui/LayoutGroup.h"

namespace platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  Vector2 PreferredSize() const override { return Measure(false); }
  Vector2 MinSize() const override { return Measure(true); }
  void Place(Vector2 size) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  Vector2 Measure(bool minimum) const;
  bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace platform
