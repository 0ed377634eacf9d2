/*
 * Forwards the room's reset to AchievementsManager, which holds the state concerned.
 */
#include "game/achievements/achievements_state.h"

#include "game/achievements/achievements_manager.h"

namespace game {

void AchievementsState::Reset() {
  AchievementsManager::ResetInstance();
}

}  // namespace game
