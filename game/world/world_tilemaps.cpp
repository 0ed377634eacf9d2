/*
 * Copies the needed layers out of a Tiled file by name; the front, move and player maps stay empty
 * until the rules draw on them.
 */
#include "game/world/world_tilemaps.h"

#include "engine/tilemap/tiled_map.h"

namespace game {

base::Result<WorldTilemaps> WorldTilemaps::Load(const std::filesystem::path& file) {
  base::Result<engine::TiledMap> read = engine::TiledMap::Load(file);
  if (!read) return read.Error();
  const engine::TiledMap& map = read.Value();
  WorldTilemaps maps;
  maps.Cells = engine::Grid(static_cast<float>(map.TileSize()));
  // Each map's initial name is its lookup key, so it is read before the layer replaces the map.
  for (engine::Tilemap* wanted : {&maps.Ground, &maps.BlockedTilemap, &maps.WoodTilemap, &maps.HuntTilemap}) {
    const engine::Tilemap* layer = map.FindLayer(wanted->Name());
    if (!layer) {
      return base::Error::BadContent(file.string() + ": the world map needs a tile layer named \"" + wanted->Name() +
                                     "\"");
    }
    *wanted = *layer;
  }
  // A missing layer leaves its map empty.
  for (engine::Tilemap* optional : {&maps.Shore, &maps.Decoration})
    if (const engine::Tilemap* layer = map.FindLayer(optional->Name())) *optional = *layer;
  return maps;
}

}  // namespace game
