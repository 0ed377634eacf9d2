// One layer of tiles on a grid: at most one tile per cell, addressed at (x, y, 0). Plain data: the world
// screen reads and writes it, the front end draws it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/tilemap/grid_cell.h"
#include "engine/tilemap/tile.h"

namespace engine {

// The smallest rectangle of cells that holds every tile of a map; both corners are included.
struct CellBounds {
  GridCell Min;
  GridCell Max;
  bool operator==(const CellBounds&) const = default;
};

class Tilemap {
 public:
  explicit Tilemap(std::string name = "") : MapName(std::move(name)) {}

  const std::string& Name() const { return MapName; }
  // Whether the front end draws this map; a hidden map still holds tiles (the world's template layers).
  bool Visible() const { return IsVisible; }
  void SetVisible(bool visible) { IsVisible = visible; }

  // Puts tile at cell, replacing what was there.
  void SetTile(GridCell cell, Tile tile);
  // The tile at cell, or null; the pointer holds until that cell is next changed.
  const Tile* GetTile(GridCell cell) const;
  bool HasTile(GridCell cell) const { return Tiles.contains(cell); }
  // Empties the cell; false when it was already empty.
  bool ClearTile(GridCell cell);
  void ClearAllTiles() { Tiles.clear(); }

  size_t Count() const { return Tiles.size(); }
  // Every cell holding a tile, by row from the bottom, then by column from the left.
  std::vector<GridCell> OccupiedCells() const;
  const std::map<GridCell, Tile>& Cells() const { return Tiles; }
  // None for an empty map.
  std::optional<CellBounds> Bounds() const;

 private:
  std::string MapName;
  bool IsVisible = true;
  std::map<GridCell, Tile> Tiles;
};

}  // namespace engine
