/*
 * Empties the catalogue and uninstalls both interfaces, after which their accessors throw until
 * something is installed again.
 */
#include "game/core/core_state.h"

#include "game/core/achievement_checks.h"
#include "game/core/game_services.h"
#include "game/core/item_database.h"

namespace game {

void CoreState::Reset() {
  ItemDatabase::Database.clear();
  GameServices::Install(nullptr);
  AchievementChecks::Install(nullptr);
}

}  // namespace game
