// The achievement ladders: the player's lifetime counters measured against fixed thresholds, each threshold
// reached one level worth PowerPerLevel of permanent power.
//
// The counters live in the player record and are saved with it; the five power totals are recomputed from them
// at every start (CalculAllBonus) and then move only through the ten checks, so a restart always gives the
// totals the player had. A newly reached level is announced in a pop-up that goes away after 10 seconds.
// The game session holds one manager (Of) as its ladders; it runs on the main thread, and the achievements
// panel reads its page counts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/achievement_checks.h"

namespace game {

class GameSession;

class AchievementsManager final : public AchievementChecks {
 public:
  using Ladder = std::array<int32_t, 5>;  // ascending thresholds; a level is reached at counter >= threshold

  explicit AchievementsManager(GameSession& session) : Session(session) {}

  // The session's manager, the achievement checks its rules report to: made and installed in the session on
  // first use.
  static AchievementsManager& Of(GameSession& session);

  // The session whose record holds the counters.
  GameSession& Session;

  // Sizes the categories and pages, computes the totals from the record's counters, hides the achievements
  // canvas and shows the button that opens it once the tutorial is over.
  void Start();
  // The five totals from the record's counters.
  void CalculAllBonus();

  void CheckCraftAchievement(const Item& item) override;
  void CheckHarvestAchievement(const Item& item) override;
  void CheckPlantAchievement(const Item& item) override;
  void CheckEnchantAchievement(Elements element) override;
  void CheckActionPointsAchievement(int32_t nb) override;
  void CheckDungeonPointsAchievement(int32_t nb) override;
  void CheckCrownAchievement(int32_t nb) override;
  void CheckDungeonVictoryAchievement() override;
  void CheckDungeonDefeatAchievement() override;
  void CheckAdsAchievement() override;
  int32_t TotalPowerUnlocked() const override;

  // Announces a level: keeps MaxPowerReached up with the new power and shows the pop-up for 10 seconds.
  void ShowAchievement(const std::string& title, const std::string& text);

  // How many thresholds of the ladder the counter has reached.
  static int32_t LevelsReached(const Ladder& ladder, int32_t counter);

  static constexpr float PopupSeconds = 10;
  static constexpr int32_t PerPage = 3;  // ladders on one page of the achievements panel
  static constexpr int32_t PowerPerLevel = 5;

  int32_t CurrentPage = 0;  // page shown by the achievements panel
  int32_t LastPage = 0;

  int32_t TotalCrafts = 0;
  int32_t PowerUnlockedCraft = 0;
  int32_t NbPagesCrafts = 0;
  static constexpr Ladder NbCraftsToUnlock = {5, 10, 20, 40, 80};

  int32_t TotalHarvest = 0;
  int32_t PowerUnlockedHarvest = 0;
  int32_t NbPagesHarvest = 0;
  static constexpr Ladder NbHarvestToUnlock = {50, 100, 200, 400, 800};

  int32_t TotalPlant = 0;
  int32_t PowerUnlockedPlant = 0;
  int32_t NbPagesPlant = 0;
  static constexpr Ladder NbPlantToUnlock = {10, 20, 40, 80, 160};

  int32_t TotalEnchant = 0;
  int32_t PowerUnlockedEnchant = 0;
  int32_t NbPagesEnchant = 0;
  static constexpr Ladder NbEnchantToUnlock = {10, 20, 40, 80, 160};

  // Action points spent, dungeon points spent, dungeon victories, dungeon defeats, adverts, crowns won.
  static constexpr int32_t TotalGlobal = 6;
  int32_t PowerUnlockedGlobal = 0;
  int32_t NbPagesGlobal = 2;
  static constexpr Ladder NbActionPointsToUnlock = {150, 300, 600, 1200, 2400};
  static constexpr Ladder NbDungeonToUnlock = {15, 30, 60, 120, 240};  // points spent, victories and defeats
  static constexpr Ladder NbAdsToUnlock = {5, 10, 20, 40, 80};
  static constexpr Ladder NbCrownsToUnlock = {200, 400, 800, 1600, 3200};

 private:
  // Applies change to counter; when the activity qualifies and levels were crossed, adds their power to total
  // and announces them once under the translated title with the translated text.
  void Advance(int32_t& counter, int32_t change, const Ladder& ladder, int32_t& total, bool qualifies,
               std::string_view titleKey, std::string_view textKey);
};

}  // namespace game
