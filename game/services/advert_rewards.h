// The listener of a session's advert service, alive as long as the session: an advert watched to the end gives 5
// action points and 10 crowns, counts toward the day's five and the advert achievements, and says so in the
// info panel, whichever screen is shown by then. At five adverts in a day both showing and rewarding are
// refused. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/services/advert_service.h"

namespace game {

class GameSession;

class AdvertRewards : public AdvertListener {
 public:
  static constexpr int32_t AdsPerDay = 5;
  static constexpr int32_t ActionPointsReward = 5;
  static constexpr int32_t CrownsReward = 10;

  // The listener of session's adverts, rewarding its record.
  explicit AdvertRewards(GameSession& session) : Session(session) {}

  // Whether the day's adverts are used up.
  static bool DailyCapReached(const GameSession& session);
  // Shows placementId through the session's advert service unless the day's five are used up or it is not
  // ready.
  static void ShowRewardedVideo(GameSession& session, const std::string& placementId);

  void OnAdvertReady(const std::string& placementId) override;
  void OnAdvertFinished(const std::string& placementId, AdvertResult result) override;

 private:
  GameSession& Session;
};

}  // namespace game
