/*
 * Puts in the game's own sign-in and adverts; Settings is declared first, so it exists before
 * Adverts receives it.
 */
#include "game/services/service_providers.h"

#include "game/services/account_sign_in_service.h"
#include "game/services/tips_advert_service.h"

namespace game {

ServiceProviders::ServiceProviders(GameSession& session)
    : SignIn(std::make_unique<AccountSignInService>()),
      Adverts(std::make_unique<TipsAdvertService>(Settings)),
      Rewards(session) {}

}  // namespace game
