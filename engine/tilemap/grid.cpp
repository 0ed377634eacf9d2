#include "engine/tilemap/grid.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

Grid::Grid(float cellSize) : Size(cellSize) {
  if (!std::isfinite(cellSize) || cellSize <= 0) {
    throw std::invalid_argument("Grid: the cell size must be a finite number above 0, got " + std::to_string(cellSize));
  }
}

GridCell Grid::WorldToCell(WorldPoint point) const {
  // Double precision keeps x / size exact at the borders of far cells, where float rounding would round a
  // point just left of a border onto it.
  return GridCell{static_cast<int32_t>(std::floor(static_cast<double>(point.X) / Size)),
                  static_cast<int32_t>(std::floor(static_cast<double>(point.Y) / Size))};
}

WorldPoint Grid::CellToWorld(GridCell cell) const {
  return WorldPoint{static_cast<float>(cell.X) * Size, static_cast<float>(cell.Y) * Size};
}

WorldPoint Grid::CellCenterToWorld(GridCell cell) const {
  return WorldPoint{(static_cast<float>(cell.X) + 0.5f) * Size, (static_cast<float>(cell.Y) + 0.5f) * Size};
}

}  // namespace engine
