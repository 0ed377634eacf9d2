// The world map's rules: the city and mine tables, the player's forests and hunting grounds (placed once,
// moved after each harvest), the token's moves and what depends on its cell (the camera, the city panel, the
// arrows, the harvest buttons).
//
// The world screen owns the tile maps and hands them over at its start-up (StartWorld) and takes them back
// when it goes (StopWorld); in between the static operations draw on them (the session's WorldRun) and speak
// through WorldView. All on the main thread, on the session's record.
#pragma once

#include <cstdint>
#include <vector>

#include "game/records/cell.h"
#include "game/records/city.h"
#include "game/world/token_walk.h"
#include "game/world/world_tilemaps.h"

namespace game {

class GameSession;

class WorldManager {
 public:
  // The four cities in Id order and the two mines.
  static const std::vector<City>& Cities();
  static const std::vector<Cell>& Mines();

  // The world screen's start-up, once the record is the player's: fills the pools from the template maps,
  // places eight forests and eight hunting grounds for a player who has none, draws the player's forests and
  // hunting grounds, and puts the token on its cell. maps and tiles stay in use until StopWorld.
  static void StartWorld(GameSession& session, WorldTilemaps& maps, const WorldTiles& tiles);
  // The screen holding maps is going; nothing is drawn until the next StartWorld.
  static void StopWorld(GameSession& session, const WorldTilemaps& maps);

  // Moves the token to (x, y) and refreshes everything that depends on its cell. Does nothing while the info
  // panel is open.
  static void MovePlayer(GameSession& session, int32_t x, int32_t y);
  // A tap on the map at cell: a move when an arrow shows there; elsewhere a walk there on the shortest way,
  // its first step at once (StepWalk makes the others), or, when no way leads there, a floating text that
  // says so. Nothing while the info panel is open or a dungeon run holds the token in its city.
  static void OnTapCell(GameSession& session, Cell cell);
  // One move to the neighbouring cell when an arrow shows there (a key's step); ends a walk under way.
  static void StepTo(GameSession& session, Cell cell);
  // The walk's next step, through the move rule; the walk ends when the step cannot be made.
  static void StepWalk(GameSession& session);
  static bool IsWalking(GameSession& session);

  // After a wood (leather) harvest on the token's cell: that forest (hunting ground) moves to a free template
  // cell, one holding no forest and no hunting ground away from the token; with no free cell it stays.
  static void AddWoodTile(GameSession& session);
  static void AddHuntTile(GameSession& session);
  // After a mineral harvest: the mine's button shows again.
  static void DisplayMineButton(GameSession& session);

  // The centre of cell in world units, on the running map's grid (64-unit cells without a map).
  static engine::WorldPoint CellCentre(GameSession& session, Cell cell);
  // The side of a cell in world units.
  static float CellSize(GameSession& session);

 private:
  // MovePlayer without the info panel's test and without marking the record changed.
  static void PlaceToken(GameSession& session, int32_t x, int32_t y);
  // Whether a walk's step may land on cell: a free cell of the map, and a city only where the walk ends (a
  // city on the way would zoom the camera in and out).
  static bool IsWalkable(GameSession& session, Cell cell, Cell walkEnd);
};

}  // namespace game
