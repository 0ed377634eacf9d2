#include "game/world/world_manager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/platform/error_log.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/progression/player_data.h"
#include "game/records/player.h"
#include "game/world/world_view.h"

namespace game {

namespace {

WorldTilemaps* runningMaps = nullptr;
WorldTiles runningTiles;
TokenWalk walk;

engine::GridCell ToGrid(Cell cell) { return engine::GridCell{cell.x, cell.y}; }

bool Contains(const std::vector<Cell>& cells, Cell cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

std::vector<Cell> FilledCells(const engine::Tilemap& map) {
  std::vector<Cell> cells;
  for (engine::GridCell cell : map.OccupiedCells()) cells.emplace_back(cell.X, cell.Y);
  return cells;
}

// The first placement: each draw takes its cell out of the pool, so no cell is drawn twice.
void PlaceFirst(std::vector<Cell>& pool, std::vector<Cell>& placed, const char* what) {
  if (pool.empty()) {
    engine::ErrorLog::Write(std::string("World map: the template of ") + what + " holds no cell; none placed");
    return;
  }
  const size_t index = Utils::RandomIndex(pool.size());
  placed.push_back(pool[index]);
  pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
}

void ShowCell(engine::Tilemap& map, Cell cell, const engine::Tile& tile) { map.SetTile(ToGrid(cell), tile); }

// Moves the harvested forest or hunting ground under the token (placed, drawn with tile) to a free template cell.
void MoveHarvested(GameSession& session, std::vector<Cell>& placed, std::vector<Cell>& pool, const engine::Tile& tile) {
  Player& player = session.Record();
  const Cell harvested(player.WorldX, player.WorldY);
  auto found = std::find(placed.begin(), placed.end(), harvested);
  // Nothing was harvested here: moving one would make a ninth.
  if (found == placed.end()) return;
  placed.erase(found);
  if (runningMaps) runningMaps->FrontTilemap.ClearTile(ToGrid(harvested));

  std::vector<Cell> free;
  for (Cell cell : pool)
    if (cell != harvested && !Contains(player.WoodsTiles, cell) && !Contains(player.HuntsTiles, cell))
      free.push_back(cell);
  const Cell next = free.empty() ? harvested : free[Utils::RandomIndex(free.size())];
  placed.push_back(next);
  if (runningMaps) ShowCell(runningMaps->FrontTilemap, next, tile);
  if (!Contains(pool, harvested)) pool.push_back(harvested);
}

void SetButton(GameSession& session, ItemSubtypes kind, bool shown) {
  if (WorldView* view = session.World) view->SetHarvestButtonShown(kind, shown);
}

}  // namespace

const std::vector<City>& WorldManager::Cities() {
  static const std::vector<City> cities = {
      City(1, Cell(7, 19), Elements::Ice),
      City(2, Cell(0, 14), Elements::Earth),
      City(3, Cell(9, 4), Elements::Lightning),
      City(4, Cell(2, -1), Elements::Fire),
  };
  return cities;
}

const std::vector<Cell>& WorldManager::Mines() {
  static const std::vector<Cell> mines = {Cell(11, 19), Cell(-2, 0)};
  return mines;
}

void WorldManager::StartWorld(GameSession& session, WorldTilemaps& maps, const WorldTiles& tiles) {
  runningMaps = &maps;
  runningTiles = tiles;
  woodsTilesPositions = FilledCells(maps.WoodTilemap);
  huntsTilesPositions = FilledCells(maps.HuntTilemap);

  Player& player = session.Record();
  if (player.WoodsTiles.empty() && player.HuntsTiles.empty()) {
    for (int round = 0; round < 8; ++round) {
      PlaceFirst(huntsTilesPositions, player.HuntsTiles, "hunting grounds");
      PlaceFirst(woodsTilesPositions, player.WoodsTiles, "forests");
    }
  }
  maps.FrontTilemap.ClearAllTiles();
  if (!tiles.WoodsTiles.empty())
    for (Cell cell : player.WoodsTiles) ShowCell(maps.FrontTilemap, cell, tiles.WoodsTiles.front());
  for (Cell cell : player.HuntsTiles) ShowCell(maps.FrontTilemap, cell, tiles.HuntTile);
  // Placed even under a message of the start-up (a daily reward): a map without its token could not be played.
  PlaceToken(session, player.WorldX, player.WorldY);
}

void WorldManager::StopWorld(const WorldTilemaps& maps) {
  if (runningMaps != &maps) return;
  runningMaps = nullptr;
  walk.Stop();
}

void WorldManager::Reset() {
  runningMaps = nullptr;
  runningTiles = WorldTiles{};
  walk.Stop();
  woodsTilesPositions.clear();
  huntsTilesPositions.clear();
}

void WorldManager::MovePlayer(GameSession& session, int32_t x, int32_t y) {
  GameServices& services = session.Services();
  if (services.IsCanvasEnabled(GameServices::Canvas::InfoPanelCanvas)) return;
  PlaceToken(session, x, y);
  services.MarkRecordChanged();
}

void WorldManager::PlaceToken(GameSession& session, int32_t x, int32_t y) {
  Player& player = session.Record();
  if (runningMaps) {
    runningMaps->PlayerTilemap.ClearAllTiles();
    runningMaps->MoveTilemap.ClearAllTiles();
  }
  for (ItemSubtypes kind : {ItemSubtypes::Mineral, ItemSubtypes::Wood, ItemSubtypes::Leather})
    SetButton(session, kind, false);

  player.WorldX = x;
  player.WorldY = y;
  const Cell here(x, y);
  if (runningMaps) ShowCell(runningMaps->PlayerTilemap, here, runningTiles.PlayerTile);

  player.CurrentCity.reset();
  for (const City& city : Cities()) {
    if (city.Position == here) {
      player.CurrentCity = city;
      break;
    }
  }
  WorldView* view = session.World;
  const engine::WorldPoint centre = CellCentre(here);
  if (view) {
    view->MoveCamera(centre.X, centre.Y, player.CurrentCity.has_value());
    view->ShowCity(player.CurrentCity);
  }

  // The token stays in a city whose dungeon holds a run or its result.
  if (runningMaps && !PlayerData::IsDungeonPending(session)) {
    const std::pair<Cell, const engine::Tile*> arrows[] = {
        {Cell(x - 1, y), &runningTiles.LeftTile},
        {Cell(x, y + 1), &runningTiles.TopTile},
        {Cell(x, y - 1), &runningTiles.BottomTile},
        {Cell(x + 1, y), &runningTiles.RightTile},
    };
    for (const auto& [target, tile] : arrows)
      if (!runningMaps->BlockedTilemap.HasTile(ToGrid(target))) ShowCell(runningMaps->MoveTilemap, target, *tile);
  }

  if (Contains(Mines(), here)) SetButton(session, ItemSubtypes::Mineral, true);
  if (Contains(player.WoodsTiles, here)) SetButton(session, ItemSubtypes::Wood, true);
  if (Contains(player.HuntsTiles, here)) SetButton(session, ItemSubtypes::Leather, true);
}

void WorldManager::OnTapCell(GameSession& session, Cell cell) {
  if (!runningMaps) return;
  walk.Stop();
  if (runningMaps->MoveTilemap.HasTile(ToGrid(cell))) return MovePlayer(session, cell.x, cell.y);
  GameServices& services = session.Services();
  if (services.IsCanvasEnabled(GameServices::Canvas::InfoPanelCanvas) || PlayerData::IsDungeonPending(session)) return;
  const Player& player = session.Record();
  const Cell token(player.WorldX, player.WorldY);
  if (cell == token) return;
  const std::optional<std::vector<Cell>> way = TokenWalk::ShortestWay(
      token, cell, [cell](Cell step) { return IsWalkable(step, cell); }, runningMaps->Ground.Count());
  if (!way) {
    services.ShowFloatingText(Utils::GetTranslationText("CellUnreachable").value_or(""));
    return;
  }
  walk.Start(*way);
  StepWalk(session);
}

void WorldManager::StepTo(GameSession& session, Cell cell) {
  walk.Stop();
  if (runningMaps && runningMaps->MoveTilemap.HasTile(ToGrid(cell))) MovePlayer(session, cell.x, cell.y);
}

void WorldManager::StepWalk(GameSession& session) {
  const std::optional<Cell> next = walk.TakeStep();
  if (!next || !runningMaps) return;
  const Player& player = session.Record();
  if (!runningMaps->MoveTilemap.HasTile(ToGrid(*next))) return walk.Stop();
  MovePlayer(session, next->x, next->y);
  if (Cell(player.WorldX, player.WorldY) != *next) walk.Stop();
}

bool WorldManager::IsWalking() { return walk.IsWalking(); }

bool WorldManager::IsWalkable(Cell cell, Cell walkEnd) {
  const engine::GridCell grid = ToGrid(cell);
  if (!runningMaps || !runningMaps->Ground.HasTile(grid) || runningMaps->BlockedTilemap.HasTile(grid)) return false;
  if (cell == walkEnd) return true;
  return std::none_of(Cities().begin(), Cities().end(), [cell](const City& city) { return city.Position == cell; });
}

void WorldManager::AddWoodTile(GameSession& session) {
  const engine::Tile forest = runningTiles.WoodsTiles.empty() ? engine::Tile{} : runningTiles.WoodsTiles.front();
  MoveHarvested(session, session.Record().WoodsTiles, woodsTilesPositions, forest);
}

void WorldManager::AddHuntTile(GameSession& session) {
  MoveHarvested(session, session.Record().HuntsTiles, huntsTilesPositions, runningTiles.HuntTile);
}

void WorldManager::DisplayMineButton(GameSession& session) { SetButton(session, ItemSubtypes::Mineral, true); }

engine::WorldPoint WorldManager::CellCentre(Cell cell) {
  const engine::Grid grid(CellSize());
  return grid.CellCenterToWorld(ToGrid(cell));
}

float WorldManager::CellSize() { return runningMaps ? runningMaps->Cells.CellSize() : 64; }

}  // namespace game
