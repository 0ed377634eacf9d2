/*
 * Guards the daily limit around adverts and pays for the watched ones. ShowRewardedVideo checks
 * the limit before asking the current service to show, and OnAdvertFinished checks it again before
 * paying. Both rely on the player record's NbAdsWatched, which goes up only with a reward.
 */
#include "game/services/advert_rewards.h"

#include "engine/platform/error_log.h"
#include "game/core/achievement_checks.h"
#include "game/core/game_services.h"
#include "game/core/utils.h"
#include "game/progression/player_data.h"
#include "game/records/player.h"

namespace game {

AdvertRewards& AdvertRewards::Instance() {
  static AdvertRewards rewards;
  return rewards;
}

// With 4 watched, one more advert is shown and rewarded; that makes 5, and the next is refused.
bool AdvertRewards::DailyCapReached() { return Player::Instance().NbAdsWatched >= AdsPerDay; }

void AdvertRewards::ShowRewardedVideo(const std::string& placementId) {
  AdvertService& service = AdvertService::Current();
  if (DailyCapReached() || !service.IsReady(placementId)) return;
  service.Show(placementId);
}

void AdvertRewards::OnAdvertReady(const std::string&) {}  // the buttons ask the service each frame

void AdvertRewards::OnAdvertFinished(const std::string&, AdvertResult result) {
  // Only Finished goes on to the reward: a skip ends silently, a failure is logged, and neither
  // uses up one of the day's adverts.
  switch (result) {
    case AdvertResult::Skipped: return;
    case AdvertResult::Failed: engine::ErrorLog::Write("The ad did not finish due to an error."); return;
    case AdvertResult::Finished: break;
  }
  // Two adverts ended in one frame cannot pass the day's five.
  if (DailyCapReached()) {
    engine::ErrorLog::Write("Adverts: the day's adverts are used up; this one is not rewarded");
    return;
  }
  PlayerData::UpdateActionsPoints(true, ActionPointsReward);
  PlayerData::UpdateCrowns(true, CrownsReward);
  Player::Instance().NbAdsWatched += 1;
  AchievementChecks::Instance().CheckAdsAchievement();
  GameServices::Current().ShowInfoPanel(InfoPanelRequest::Message(Utils::GetTranslationText("GainAd").value_or("")));
}

}  // namespace game
