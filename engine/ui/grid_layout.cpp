/*
 * Places the active children into equal cells row by row, skipping hidden or dying ones so they
 * leave no gap, then optionally fits the element's height to the rows used.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/layout_placement.h"

namespace engine {

int GridLayout::Columns() const {
  if (CellsPerRow > 0) return CellsPerRow;
  float width = RectGeometry::Size(Owner()).X - Padding.Left - Padding.Right;
  float step = CellSize.X + Spacing.X;
  // A row of n cells has n - 1 gaps, so one spacing is added first: width 320, cells 100, spacing
  // 10 give 330 / 110 = 3.
  return step > 0 ? std::max(1, static_cast<int>(std::floor((width + Spacing.X) / step))) : 1;
}

void GridLayout::Arrange() {
  int columns = Columns();
  int index = 0;
  for (GameObject* child : Owner().Children()) {
    if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
    int row = index / columns, column = index % columns;
    PlaceChild(*child, Padding.Left + column * (CellSize.X + Spacing.X), Padding.Top + row * (CellSize.Y + Spacing.Y),
               CellSize);
    ++index;
  }
  if (FitHeight) {
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
    int rows = (index + columns - 1) / columns;
    float content = rows > 0 ? rows * CellSize.Y + (rows - 1) * Spacing.Y : 0;
    SetHeight(Owner(), Padding.Top + content + Padding.Bottom);
  }
}

}  // namespace engine
