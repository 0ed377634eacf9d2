// The world map a session's world screen runs: the screen's tile maps while it is shown (none otherwise), the
// tiles they draw with, the walk under way, and the template cells forests and hunting grounds move between
// (built afresh at every start-up). The session keeps one (Of); WorldManager reads and changes it. Main thread.
#pragma once

#include <vector>

#include "game/core/game_session.h"
#include "game/core/session_part.h"
#include "game/records/cell.h"
#include "game/world/token_walk.h"
#include "game/world/world_tilemaps.h"

namespace game {

class WorldRun final : public SessionPart {
 public:
  explicit WorldRun(GameSession&) {}

  static WorldRun& Of(GameSession& session) { return session.PartOf<WorldRun>(); }

  WorldTilemaps* Maps = nullptr;
  WorldTiles Tiles;
  TokenWalk Walk;
  std::vector<Cell> woodsTilesPositions;
  std::vector<Cell> huntsTilesPositions;
};

}  // namespace game
