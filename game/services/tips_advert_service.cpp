/*
 * Runs one advert card at a time and passes its end to the listener. Show makes the card from its
 * template and gives it the placement id and a pointer back to this service; CardEnded clears the
 * card, reports the result and announces the placement as ready again. Initialize must come first:
 * until then IsReady is false and Show returns without a report.
 */
#include "game/services/tips_advert_service.h"

#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "game/services/advert_card.h"
#include "game/services/service_settings.h"

namespace game {

void TipsAdvertService::Initialize(const std::string& gameId, bool testMode) {
  // An empty id is only logged; the service still counts as initialized.
  if (gameId.empty()) engine::ErrorLog::Write("Adverts: no game id is set (TIERLANDS_ADVERT_GAME_ID)");
  (void)testMode;  // the tips card is the same in both modes: it never earns anything outside the game
  Initialized = true;
}

bool TipsAdvertService::IsReady(const std::string& placementId) const {
  return Initialized && !placementId.empty() && !Card;
}

void TipsAdvertService::Show(const std::string& placementId) {
  if (!IsReady(placementId)) return;
  // The failure reaches the listener before Show returns, and no card is made.
  if (Settings.AdvertFailure) return Report(placementId, AdvertResult::Failed);
  engine::World& world = *engine::World::Current();
  base::Result<engine::GameObject*> made = world.Instantiate(CardTemplate);
  auto* card = made ? made.Value()->GetComponent<AdvertCard>() : nullptr;
  if (!card) {
    engine::ErrorLog::Write(std::string("Adverts: ") + CardTemplate + " could not be shown");
    // An instance without an AdvertCard has nothing to call CardEnded, so it is destroyed here.
    // Card is still unset, which lets a later Show try again.
    if (made) made.Value()->Destroy();
    return Report(placementId, AdvertResult::Failed);
  }
  world.DontDestroyOnLoad(*made.Value());
  card->PlacementId = placementId;
  card->Service = this;
  Card = made.Value()->Self();
}

void TipsAdvertService::CardEnded(const std::string& placementId, AdvertResult result) {
  if (Card) Card->Destroy();
  // Cleared before the listener is called, so that a listener asking for the next advert from
  // OnAdvertFinished is not turned away by IsReady.
  Card = {};
  Report(placementId, result);
  if (Listener) Listener->OnAdvertReady(placementId);
}

void TipsAdvertService::Report(const std::string& placementId, AdvertResult result) {
  if (Listener) Listener->OnAdvertFinished(placementId, result);
}

}  // namespace game
