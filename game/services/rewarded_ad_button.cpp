/*
 * Start connects the click and, for the first button of a run, starts the advert service. Update
 * then works out the count and the button's state anew from the player record, the daily cap and
 * the service's readiness, so neither is stored here. A press hands the placement to
 * AdvertRewards.
 */
#include "game/services/rewarded_ad_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/records/player.h"
#include "game/services/advert_rewards.h"
#include "game/services/advert_service.h"
#include "game/services/service_settings.h"

namespace game {

void RewardedAdButton::Start() {
  AdvertService& service = AdvertService::Current();
  if (auto* button = Owner().GetComponent<engine::Button>()) {
    button->Interactable = service.IsReady(MyPlacementId);
    engine::Handle<RewardedAdButton> self = engine::HandleOf(*this);
    // The listener holds a handle instead of this, so a click that comes after the component is
    // gone does nothing.
    button->OnClick.AddListener([self] {
      if (RewardedAdButton* alive = self.Get()) alive->ShowRewardedVideo();
    });
  }
  if (!isInitialized) {
    isInitialized = true;
    // The listener is set before Initialize, so it is in place for whatever the service reports
    // while starting.
    service.SetListener(&AdvertRewards::Instance());
    service.Initialize(ServiceSettings::Current().AdvertGameId, true);
  }
  // Applies the daily cap at once, which the readiness set above does not consider.
  Update();
}

void RewardedAdButton::Update() {
  // With five adverts a day and two watched, left is 3 and the label reads "3 X".
  const int32_t left = AdvertRewards::AdsPerDay - Player::Instance().NbAdsWatched;
  if (engine::GameObject* count = Owner().Find("NbAdsLeftText"))
    if (auto* text = count->GetComponent<engine::Text>()) text->SetText(std::to_string(left) + " X");
  if (auto* button = Owner().GetComponent<engine::Button>())
    button->Interactable = !AdvertRewards::DailyCapReached() && AdvertService::Current().IsReady(MyPlacementId);
}

void RewardedAdButton::ShowRewardedVideo() { AdvertRewards::ShowRewardedVideo(MyPlacementId); }

}  // namespace game
