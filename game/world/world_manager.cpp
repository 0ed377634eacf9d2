/*
 * Keeps the token's cell, the forests and the hunting grounds in the player's record and redraws
 * the tile maps and the view to match. StartWorld comes first: it hands the maps to the session's
 * WorldRun, fills the template pools and places the token. Taps, keys and walk steps then go
 * through MovePlayer to PlaceToken, which lays the arrows that permit the next step. With no maps
 * set, tile drawing is skipped but the record still changes.
 */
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
#include "game/world/world_run.h"
#include "game/world/world_view.h"

namespace game {

namespace {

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
  // A template may hold fewer cells than there are rounds: with five, draws six to eight place
  // nothing and log a line each.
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
  WorldRun& run = WorldRun::Of(session);
  Player& player = session.Record();
  const Cell harvested(player.WorldX, player.WorldY);
  auto found = std::find(placed.begin(), placed.end(), harvested);
  // Nothing was harvested here: moving one would make a ninth.
  if (found == placed.end()) return;
  placed.erase(found);
  if (run.Maps) run.Maps->FrontTilemap.ClearTile(ToGrid(harvested));

  // The pool can hold occupied cells, since a start-up refills it with the whole template and a
  // chosen cell is not taken out, so occupancy is tested against the record. The harvested cell
  // has already left the record's list and needs a test of its own.
  std::vector<Cell> free;
  for (Cell cell : pool)
    if (cell != harvested && !Contains(player.WoodsTiles, cell) && !Contains(player.HuntsTiles, cell))
      free.push_back(cell);
  // With nothing free the harvested cell is taken again, and its cleared tile is drawn back below.
  const Cell next = free.empty() ? harvested : free[Utils::RandomIndex(free.size())];
  placed.push_back(next);
  if (run.Maps) ShowCell(run.Maps->FrontTilemap, next, tile);
  // A cell drawn by PlaceFirst is gone from the pool and returns here once its forest or hunting
  // ground has left. With 20 template cells, eight draws leave 12, and the first harvest makes it
  // 13.
  if (!Contains(pool, harvested)) pool.push_back(harvested);
}

void SetButton(GameSession& session, ItemSubtypes kind, bool shown) {
  if (WorldView* view = session.World) view->SetHarvestButtonShown(kind, shown);
}

}  // namespace

const std::vector<City>& WorldManager::Cities() {
  // Built on the first call and shared from then on. IsWalkable takes begin and end from two
  // separate calls, which works only because both return this one vector.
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
  WorldRun& run = WorldRun::Of(session);
  run.Maps = &maps;
  run.Tiles = tiles;
  run.woodsTilesPositions = FilledCells(maps.WoodTilemap);
  run.huntsTilesPositions = FilledCells(maps.HuntTilemap);

  Player& player = session.Record();
  if (player.WoodsTiles.empty() && player.HuntsTiles.empty()) {
    for (int round = 0; round < 8; ++round) {
      PlaceFirst(run.huntsTilesPositions, player.HuntsTiles, "hunting grounds");
      PlaceFirst(run.woodsTilesPositions, player.WoodsTiles, "forests");
    }
  }
  maps.FrontTilemap.ClearAllTiles();
  if (!tiles.WoodsTiles.empty())
    for (Cell cell : player.WoodsTiles) ShowCell(maps.FrontTilemap, cell, tiles.WoodsTiles.front());
  for (Cell cell : player.HuntsTiles) ShowCell(maps.FrontTilemap, cell, tiles.HuntTile);
  // Placed even under a message of the start-up (a daily reward): a map without its token could not be played.
  PlaceToken(session, player.WorldX, player.WorldY);
}

void WorldManager::StopWorld(GameSession& session, const WorldTilemaps& maps) {
  WorldRun& run = WorldRun::Of(session);
  // A screen that goes after another has started must not take away the new one's maps or end its
  // walk.
  if (run.Maps != &maps) return;
  run.Maps = nullptr;
  run.Walk.Stop();
}

void WorldManager::MovePlayer(GameSession& session, int32_t x, int32_t y) {
  GameServices& services = session.Services();
  if (services.IsCanvasEnabled(GameServices::Canvas::InfoPanelCanvas)) return;
  PlaceToken(session, x, y);
  services.MarkRecordChanged();
}

// Clears what belonged to the cell left behind, stores the new cell, then derives the city,
// camera, arrows and buttons from it. The target is not checked against the maps here, so that is
// up to the callers.
void WorldManager::PlaceToken(GameSession& session, int32_t x, int32_t y) {
  WorldRun& run = WorldRun::Of(session);
  Player& player = session.Record();
  if (run.Maps) {
    run.Maps->PlayerTilemap.ClearAllTiles();
    run.Maps->MoveTilemap.ClearAllTiles();
  }
  for (ItemSubtypes kind : {ItemSubtypes::Mineral, ItemSubtypes::Wood, ItemSubtypes::Leather})
    SetButton(session, kind, false);

  player.WorldX = x;
  player.WorldY = y;
  const Cell here(x, y);
  if (run.Maps) ShowCell(run.Maps->PlayerTilemap, here, run.Tiles.PlayerTile);

  player.CurrentCity.reset();
  for (const City& city : Cities()) {
    if (city.Position == here) {
      player.CurrentCity = city;
      break;
    }
  }
  WorldView* view = session.World;
  const engine::WorldPoint centre = CellCentre(session, here);
  if (view) {
    view->MoveCamera(centre.X, centre.Y, player.CurrentCity.has_value());
    view->ShowCity(player.CurrentCity);
  }

  // The token stays in a city whose dungeon holds a run or its result.
  if (run.Maps && !PlayerData::IsDungeonPending(session)) {
    // y grows upwards: from (7, 18) the top arrow lies on (7, 19), the first city.
    const std::pair<Cell, const engine::Tile*> arrows[] = {
        {Cell(x - 1, y), &run.Tiles.LeftTile},
        {Cell(x, y + 1), &run.Tiles.TopTile},
        {Cell(x, y - 1), &run.Tiles.BottomTile},
        {Cell(x + 1, y), &run.Tiles.RightTile},
    };
    // StepTo and StepWalk move only onto a cell with an arrow, so while a dungeon is pending the
    // map cleared above lets no step through.
    for (const auto& [target, tile] : arrows)
      if (!run.Maps->BlockedTilemap.HasTile(ToGrid(target))) ShowCell(run.Maps->MoveTilemap, target, *tile);
  }

  if (Contains(Mines(), here)) SetButton(session, ItemSubtypes::Mineral, true);
  if (Contains(player.WoodsTiles, here)) SetButton(session, ItemSubtypes::Wood, true);
  if (Contains(player.HuntsTiles, here)) SetButton(session, ItemSubtypes::Leather, true);
}

void WorldManager::OnTapCell(GameSession& session, Cell cell) {
  WorldRun& run = WorldRun::Of(session);
  if (!run.Maps) return;
  // Comes before the other tests, so a tap ends the walk under way even when it is then refused.
  run.Walk.Stop();
  if (run.Maps->MoveTilemap.HasTile(ToGrid(cell))) return MovePlayer(session, cell.x, cell.y);
  GameServices& services = session.Services();
  if (services.IsCanvasEnabled(GameServices::Canvas::InfoPanelCanvas) || PlayerData::IsDungeonPending(session)) return;
  const Player& player = session.Record();
  const Cell token(player.WorldX, player.WorldY);
  // ShortestWay gives none from a cell to itself, which would show the unreachable text.
  if (cell == token) return;
  const std::optional<std::vector<Cell>> way = TokenWalk::ShortestWay(
      token, cell, [&session, cell](Cell step) { return IsWalkable(session, step, cell); }, run.Maps->Ground.Count());
  if (!way) {
    services.ShowFloatingText(Utils::GetTranslationText("CellUnreachable").value_or(""));
    return;
  }
  run.Walk.Start(*way);
  StepWalk(session);
}

void WorldManager::StepTo(GameSession& session, Cell cell) {
  WorldRun& run = WorldRun::Of(session);
  run.Walk.Stop();
  if (run.Maps && run.Maps->MoveTilemap.HasTile(ToGrid(cell))) MovePlayer(session, cell.x, cell.y);
}

// The cell is taken off the way before it is tested. A failed step therefore has to end the walk,
// as the cells after it no longer adjoin the token.
void WorldManager::StepWalk(GameSession& session) {
  WorldRun& run = WorldRun::Of(session);
  const std::optional<Cell> next = run.Walk.TakeStep();
  if (!next || !run.Maps) return;
  const Player& player = session.Record();
  if (!run.Maps->MoveTilemap.HasTile(ToGrid(*next))) return run.Walk.Stop();
  MovePlayer(session, next->x, next->y);
  // player refers to the record itself, so this reads the cell after the move. An open info panel
  // leaves it unchanged, and the walk ends.
  if (Cell(player.WorldX, player.WorldY) != *next) run.Walk.Stop();
}

bool WorldManager::IsWalking(GameSession& session) { return WorldRun::Of(session).Walk.IsWalking(); }

bool WorldManager::IsWalkable(GameSession& session, Cell cell, Cell walkEnd) {
  WorldRun& run = WorldRun::Of(session);
  const engine::GridCell grid = ToGrid(cell);
  if (!run.Maps || !run.Maps->Ground.HasTile(grid) || run.Maps->BlockedTilemap.HasTile(grid)) return false;
  // A tap on (0, 14) may end in that city, but a way from (0, 13) to (0, 15) goes round it: four
  // steps instead of two, if the cells beside it are free.
  if (cell == walkEnd) return true;
  return std::none_of(Cities().begin(), Cities().end(), [cell](const City& city) { return city.Position == cell; });
}

void WorldManager::AddWoodTile(GameSession& session) {
  WorldRun& run = WorldRun::Of(session);
  // Calling front() on an empty list is undefined, so a set without forest pictures gives a
  // default tile.
  const engine::Tile forest = run.Tiles.WoodsTiles.empty() ? engine::Tile{} : run.Tiles.WoodsTiles.front();
  MoveHarvested(session, session.Record().WoodsTiles, run.woodsTilesPositions, forest);
}

void WorldManager::AddHuntTile(GameSession& session) {
  WorldRun& run = WorldRun::Of(session);
  MoveHarvested(session, session.Record().HuntsTiles, run.huntsTilesPositions, run.Tiles.HuntTile);
}

// A mine keeps its cell, so only the button has to come back.
void WorldManager::DisplayMineButton(GameSession& session) { SetButton(session, ItemSubtypes::Mineral, true); }

engine::WorldPoint WorldManager::CellCentre(GameSession& session, Cell cell) {
  const engine::Grid grid(CellSize(session));
  return grid.CellCenterToWorld(ToGrid(cell));
}

float WorldManager::CellSize(GameSession& session) {
  const WorldTilemaps* maps = WorldRun::Of(session).Maps;
  // The fallback equals the default grid of WorldTilemaps, so cell centres can be worked out with
  // no map running.
  return maps ? maps->Cells.CellSize() : 64;
}

}  // namespace game
