/*
 * Passes the reset on to WorldManager and keeps no state itself.
 */
#include "game/world/world_state.h"

#include "game/world/world_manager.h"

namespace game {

void WorldState::Reset() { WorldManager::Reset(); }

}  // namespace game
