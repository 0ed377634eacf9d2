// The tile maps of the world screen, all on one grid, and the pictures the rules draw on them.
//
// The map file (assets/Maps/World.tmj, made in Tiled) gives the drawn ground ("Ground", "Shore": sand where
// water meets land, "Decoration": the cities and the mines), the cells the token may not enter ("Blocked", drawn too: water, rock, the farmland
// under the plots) and two hidden template layers whose cells may receive a forest ("Wood") or a hunting
// ground ("Hunt"). The forests and hunting grounds of the player, the move arrows and the token are drawn at
// run time on maps of their own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tilemap/tile.h"

namespace game {

struct WorldTiles {
  engine::Tile PlayerTile, LeftTile, TopTile, BottomTile, RightTile;
  std::vector<engine::Tile> WoodsTiles;  // forest pictures; only the first is drawn
  engine::Tile HuntTile;
};

struct WorldTilemaps {
  static constexpr const char* MapResource = "Maps/World.tmj";

  engine::Grid Cells{64};
  engine::Tilemap Ground{"Ground"}, Shore{"Shore"}, Decoration{"Decoration"};
  engine::Tilemap BlockedTilemap{"Blocked"}, WoodTilemap{"Wood"}, HuntTilemap{"Hunt"};
  engine::Tilemap FrontTilemap{"Front"}, MoveTilemap{"Move"}, PlayerTilemap{"Player"};

  // The drawn maps, back to front.
  std::vector<const engine::Tilemap*> DrawOrder() const {
    return {&Ground, &BlockedTilemap, &Shore, &Decoration, &FrontTilemap, &MoveTilemap, &PlayerTilemap};
  }

  // Reads a Tiled map holding the layers "Ground", "Blocked", "Wood" and "Hunt" (and "Shore" and "Decoration",
  // which may be missing); the grid's cells are the map's tiles. The error names the file and what is missing.
  static base::Result<WorldTilemaps> Load(const std::filesystem::path& file);
};

}  // namespace game
