// The square grid that the tile maps of one world lie on: cell (x, y) covers the world square
// [x * CellSize, (x + 1) * CellSize) x [y * CellSize, (y + 1) * CellSize), y up, so cell (0, 0) has its
// lower-left corner at the world's origin.
#pragma once

#include "engine/tilemap/grid_cell.h"
#include "engine/tilemap/world_point.h"

namespace engine {

class Grid {
 public:
  // cellSize: the side of a cell in world units; must be finite and above 0 (std::invalid_argument).
  explicit Grid(float cellSize);

  float CellSize() const { return Size; }
  // The cell whose square holds point; a point on a cell border belongs to the cell above or to the right.
  GridCell WorldToCell(WorldPoint point) const;
  // The cell's lower-left corner.
  WorldPoint CellToWorld(GridCell cell) const;
  WorldPoint CellCenterToWorld(GridCell cell) const;

 private:
  float Size;
};

}  // namespace engine
