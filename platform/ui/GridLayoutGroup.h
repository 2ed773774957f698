#pragma once
// GridLayoutGroup: children in cells of cellSize, `spacing` apart, filled row by
// row (startAxis Horizontal) or column by column, from the top-left corner. The
// number of columns follows the width (Flexible), or is fixed, or follows from a
// fixed number of rows.
#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
 public:
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{};
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  Vector2 PreferredSize() const override;
  void Place(Vector2 size) override;
  // Columns and rows for `count` children in a rectangle `width` wide.
  std::pair<int, int> Cells(int count, float width) const;
};

}  // namespace platform
