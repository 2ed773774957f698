/*
 * Turns a constraint into column and row counts, then each child's index into a cell, and sets the
 * child to that cell at cellSize. Place lays out inside a known size, while PreferredSize reports
 * the size the grid would like before any width is known.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {

std::pair<int, int> GridLayoutGroup::Cells(int count, float width) const {
  const int wanted = std::max(1, constraintCount);
  int columns = 1;
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      columns = wanted;
      break;
    case GridConstraint::FixedRowCount:
      // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      columns = std::max(1, (count + wanted - 1) / wanted);
      break;
    case GridConstraint::Flexible: {
      const float step = cellSize.x + spacing.x;
      // The last column has no gap after it, so one gap is added to the room and each column then
      // costs a full step. Cells of 100 with gaps of 10 in a width of 320 give 330 / 110 = 3; the
      // 0.001 keeps rounding from losing an exact fit.
      const float room = width - padding.horizontal() + spacing.x;
      columns = step > 0.0f ? std::max(1, static_cast<int>(std::floor(room / step + 0.001f))) : 1;
      break;
    }
  }
  if (constraint != GridConstraint::FixedRowCount) columns = std::min(columns, std::max(1, count));
  const int rows = constraint == GridConstraint::FixedRowCount ? wanted : std::max(1, (count + columns - 1) / columns);
  return {columns, count == 0 ? 0 : rows};
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int count = static_cast<int>(LayoutChildren().size());
  // With no width to fit, a flexible grid asks for one row.
  const int columns = constraint == GridConstraint::Flexible ? std::max(1, count) : Cells(count, 0.0f).first;
  const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
  const auto extent = [](int n, float cell, float gap) { return n <= 0 ? 0.0f : n * cell + (n - 1) * gap; };
  return {extent(columns, cellSize.x, spacing.x) + padding.horizontal(),
          extent(rows, cellSize.y, spacing.y) + padding.vertical()};
}

void GridLayoutGroup::Place(Vector2 size) {
  const std::vector<RectTransform*> children = LayoutChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const auto [columns, rows] = Cells(count, size.x);
  const Vector2 used{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vector2 start{padding.left + (size.x - padding.horizontal() - used.x) * AlignmentFraction(0),
                      padding.top + (size.y - padding.vertical() - used.y) * AlignmentFraction(1)};
  for (int k = 0; k < count; ++k) {
    // Child 4 is at column 1, row 1 with 3 columns filled by row, and at column 2, row 0 with 2
    // rows filled by column.
    const int column = startAxis == GridAxis::Horizontal ? k % columns : k / rows;
    const int row = startAxis == GridAxis::Horizontal ? k / columns : k % rows;
    SetChildRect(*children[static_cast<std::size_t>(k)],
                 {start.x + column * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)}, cellSize);
  }
}

}  // namespace platform
