/*
 * Forgets the running maps, pools and installed screen without destroying the screen.
 */
#include "game/world/world_state.h"

#include "game/world/world_manager.h"
#include "game/world/world_view.h"

namespace game {

void WorldState::Reset() {
  WorldManager::Reset();
  WorldView::Install(nullptr);
}

}  // namespace game
