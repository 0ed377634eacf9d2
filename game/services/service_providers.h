// The services a session plays with, as the services room provides them: the deployment settings, sign-in (the
// game's own accounts unless another provider is put in), rewarded adverts (the game's own tips card unless
// another provider is put in) and the listener that rewards them. The session keeps one (Of); a phone's own
// providers can replace SignIn or Adverts. Main thread only.
#pragma once

#include <memory>

#include "game/core/game_session.h"
#include "game/core/session_part.h"
#include "game/services/advert_rewards.h"
#include "game/services/advert_service.h"
#include "game/services/service_settings.h"
#include "game/services/sign_in_service.h"

namespace game {

class ServiceProviders final : public SessionPart {
 public:
  explicit ServiceProviders(GameSession& session);

  // The session's providers, made on first use.
  static ServiceProviders& Of(GameSession& session) { return session.PartOf<ServiceProviders>(); }

  ServiceSettings Settings;
  std::unique_ptr<SignInService> SignIn;
  std::unique_ptr<AdvertService> Adverts;
  AdvertRewards Rewards;
};

}  // namespace game
