/*
 * Reports quest step 4 to the current game services on start.
 */
#include "game/ui/shop_manager.h"

#include "game/core/game_services.h"

namespace game {

void ShopManager::Start() { GameServices::Current().ValidQuestStep(ShopQuestStep); }

}  // namespace game
