// The rewarded-advert button (on the Shop screen): its child "NbAdsLeftText" shows the adverts left today as
// N + " X", and it can be pressed only when the service has MyPlacementId ready and the day's five are not
// used up. The first button of a run starts the advert service, with AdvertRewards as its listener; the
// reward never depends on the button still being there.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class RewardedAdButton : public engine::Component {
 public:
  std::string MyPlacementId = "rewardedVideo";

  void Start() override;
  void Update() override;
  void ShowRewardedVideo();
};

}  // namespace game
