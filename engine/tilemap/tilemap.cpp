#include "engine/tilemap/tilemap.h"

#include <algorithm>

namespace engine {

void Tilemap::SetTile(GridCell cell, Tile tile) { Tiles.insert_or_assign(cell, std::move(tile)); }

const Tile* Tilemap::GetTile(GridCell cell) const {
  auto found = Tiles.find(cell);
  return found == Tiles.end() ? nullptr : &found->second;
}

bool Tilemap::ClearTile(GridCell cell) { return Tiles.erase(cell) > 0; }

std::vector<GridCell> Tilemap::OccupiedCells() const {
  std::vector<GridCell> cells;
  cells.reserve(Tiles.size());
  for (const auto& [cell, tile] : Tiles) cells.push_back(cell);
  return cells;
}

std::optional<CellBounds> Tilemap::Bounds() const {
  if (Tiles.empty()) return std::nullopt;
  // Keys run by row, so the rows are the first and last keys; the columns need a look at every cell.
  CellBounds bounds{Tiles.begin()->first, Tiles.rbegin()->first};
  for (const auto& [cell, tile] : Tiles) {
    bounds.Min.X = std::min(bounds.Min.X, cell.X);
    bounds.Max.X = std::max(bounds.Max.X, cell.X);
  }
  return bounds;
}

}  // namespace engine
