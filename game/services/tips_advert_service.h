// The game's own rewarded advert provider: an advert is a full-screen card of the game's tips with a
// countdown, which the player may skip once SkipAfterSeconds have passed; it ends Finished when the countdown
// runs out. The card is kept across screen changes, so an advert started on one screen ends, and is
// rewarded, on whatever screen follows. With ServiceSettings::AdvertFailure every advert fails at once (QA
// and tests of that path).
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/services/advert_service.h"
#include "game/services/service_settings.h"

namespace game {

class TipsAdvertService : public AdvertService {
 public:
  static constexpr const char* CardTemplate = "Prefabs/Panels/AdvertCard";

  // settings (AdvertFailure) are the session's, and outlive the service.
  explicit TipsAdvertService(const ServiceSettings& settings) : Settings(settings) {}

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return Initialized; }
  void SetListener(AdvertListener* listener) override { Listener = listener; }
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;

  // The card's end: it reports the result for the placement it showed and is gone.
  void CardEnded(const std::string& placementId, AdvertResult result);

 private:
  void Report(const std::string& placementId, AdvertResult result);

  const ServiceSettings& Settings;
  bool Initialized = false;
  AdvertListener* Listener = nullptr;
  engine::Handle<engine::GameObject> Card;
};

}  // namespace game
