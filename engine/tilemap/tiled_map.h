// A world map drawn in the Tiled editor and saved as JSON (.tmj), read into one Tilemap per tile layer.
//
// What the file must be: an orthogonal, finite map of square tiles; tile layers with plain (CSV) data, not
// base64 or compressed; tilesets embedded in the map, whose tiles each name their picture, either by a
// string property "picture" holding a resource path ("Sprites/Tiles/Forest") or by their image file, which
// must lie under the resources folder and is taken as its path there without the extension. The flip and
// rotation bits of a tile are dropped: pictures are drawn as they are. Object and image layers are skipped;
// the layers of a group are read under "Group/Layer".
//
// Where the cells land: row 0 of the file is the top row. The bottom-left cell of the map is (originX,
// originY), two whole-number map properties that default to 0, so a map can reach below and left of the
// world's origin; the cell of column c and row r is (originX + c, originY + height - 1 - r).
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "engine/platform/resources.h"
#include "engine/tilemap/grid_cell.h"
#include "engine/tilemap/tilemap.h"

namespace engine {

class TiledMap {
 public:
  // Every error names the file and, where it applies, the tileset, layer, row and column at fault.
  static base::Result<TiledMap> Load(const std::filesystem::path& file,
                                   const std::filesystem::path& resourcesRoot = Resources::Root());

  int Width() const { return Columns; }
  int Height() const { return Rows; }
  // The side of a tile in the editor's pixels.
  int TileSize() const { return TilePixels; }
  GridCell Origin() const { return BottomLeft; }
  // The tile layers in file order (back to front).
  const std::vector<Tilemap>& Layers() const { return TileLayers; }
  // The layer named name, or null.
  const Tilemap* FindLayer(std::string_view name) const;

 private:
  friend class TiledMapReader;
  TiledMap() = default;

  int Columns = 0;
  int Rows = 0;
  int TilePixels = 0;
  GridCell BottomLeft;
  std::vector<Tilemap> TileLayers;
};

}  // namespace engine
