/*
 * Decides whether a rewarded advert may be shown and pays for one watched to the end. The session
 * record's NbAdsWatched links both halves: showing and rewarding test it against the same cap, and
 * here only a paid advert raises it.
 */
#include "game/services/advert_rewards.h"

#include "engine/platform/error_log.h"
#include "game/core/achievement_checks.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/progression/player_data.h"
#include "game/records/player.h"
#include "game/services/service_providers.h"

namespace game {

bool AdvertRewards::DailyCapReached(const GameSession& session) { return session.Record().NbAdsWatched >= AdsPerDay; }

void AdvertRewards::ShowRewardedVideo(GameSession& session, const std::string& placementId) {
  AdvertService& service = *ServiceProviders::Of(session).Adverts;
  if (DailyCapReached(session) || !service.IsReady(placementId)) return;
  service.Show(placementId);
}

void AdvertRewards::OnAdvertReady(const std::string&) {}  // the buttons ask the service each frame

void AdvertRewards::OnAdvertFinished(const std::string&, AdvertResult result) {
  switch (result) {
    case AdvertResult::Skipped: return;
    case AdvertResult::Failed: engine::ErrorLog::Write("The ad did not finish due to an error."); return;
    case AdvertResult::Finished: break;
  }
  // Two adverts ended in one frame cannot pass the day's five.
  if (DailyCapReached(Session)) {
    engine::ErrorLog::Write("Adverts: the day's adverts are used up; this one is not rewarded");
    return;
  }
  PlayerData::UpdateActionsPoints(Session, true, ActionPointsReward);
  PlayerData::UpdateCrowns(Session, true, CrownsReward);
  // Counted before the achievement check, so that the check runs with this advert included. With 4
  // already counted this makes 5, and a second advert ending in the same frame stops at the cap
  // test above.
  Session.Record().NbAdsWatched += 1;
  Session.Achievements().CheckAdsAchievement();
  Session.Services().ShowInfoPanel(InfoPanelRequest::Message(Utils::GetTranslationText("GainAd").value_or("")));
}

}  // namespace game
