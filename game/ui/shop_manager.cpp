/*
 * Reports ShopQuestStep to the session's services as the Shop screen starts.
 */
#include "game/ui/shop_manager.h"

#include "game/core/game_services.h"
#include "game/core/game_session.h"

namespace game {

void ShopManager::Start() { GameSession::Of(GetWorld()).Services().ValidQuestStep(ShopQuestStep); }

}  // namespace game
