/*
 * Puts the shared chance label back to its untranslated default text.
 */
#include "game/dungeons/dungeons_state.h"

#include "game/dungeons/dungeon_manager.h"

namespace game {

void DungeonsState::Reset() { DungeonManager::ChanceOfSuccess = DungeonManager::DefaultChanceOfSuccess; }

}  // namespace game
