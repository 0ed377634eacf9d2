// Places the active children in a grid of CellSize cells, left to right then top to bottom, CellsPerRow to a
// row (0: as many as fit the width). With FitHeight the element grows or shrinks to hold every row, as the
// content of a scroll list should.
#pragma once

#include "engine/core/vector2.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/padding.h"

namespace engine {

class GridLayout : public LayoutGroup {
 public:
  Vector2 CellSize{100, 100};
  Vector2 Spacing;
  int CellsPerRow = 0;
  engine::Padding Padding;
  bool FitHeight = false;

  void Arrange() override;
  // How many cells a row holds with the current width and settings (at least 1).
  int Columns() const;
};

}  // namespace engine
