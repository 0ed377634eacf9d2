/*
 * Ties a button to the session's advert service: Start connects the press and starts the service
 * if nothing has yet, Update keeps the count and the press state current, and a press is passed to
 * AdvertRewards.
 */
#include "game/services/rewarded_ad_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/records/player.h"
#include "game/services/advert_rewards.h"
#include "game/services/advert_service.h"
#include "game/services/service_providers.h"
#include "game/services/service_settings.h"

namespace game {

void RewardedAdButton::Start() {
  ServiceProviders& providers = ServiceProviders::Of(GameSession::Of(GetWorld()));
  AdvertService& service = *providers.Adverts;
  if (auto* button = Owner().GetComponent<engine::Button>()) {
    button->Interactable = service.IsReady(MyPlacementId);
    engine::Handle<RewardedAdButton> self = engine::HandleOf(*this);
    // The listener holds a handle, not this, so a press that arrives after the component is gone
    // does nothing.
    button->OnClick.AddListener([self] {
      if (RewardedAdButton* alive = self.Get()) alive->ShowRewardedVideo();
    });
  }
  if (!service.IsInitialized()) {
    // The listener is set before Initialize, so whatever the service reports while starting has a
    // receiver.
    service.SetListener(&providers.Rewards);
    service.Initialize(providers.Settings.AdvertGameId, true);
  }
  Update();
}

void RewardedAdButton::Update() {
  GameSession& session = GameSession::Of(GetWorld());
  // With five adverts a day and two watched, the label reads "3 X".
  const int32_t left = AdvertRewards::AdsPerDay - session.Record().NbAdsWatched;
  if (engine::GameObject* count = Owner().Find("NbAdsLeftText"))
    if (auto* text = count->GetComponent<engine::Text>()) text->SetText(std::to_string(left) + " X");
  // Worked out anew at each update, since an advert can become ready, or the day's last one be
  // used, while the screen is open.
  if (auto* button = Owner().GetComponent<engine::Button>())
    button->Interactable =
        !AdvertRewards::DailyCapReached(session) && ServiceProviders::Of(session).Adverts->IsReady(MyPlacementId);
}

void RewardedAdButton::ShowRewardedVideo() {
  AdvertRewards::ShowRewardedVideo(GameSession::Of(GetWorld()), MyPlacementId);
}

}  // namespace game
