// Achievement checks that record the reports of the point rules and give a set amount of achievement power.
#pragma once

#include <string>
#include <vector>

#include "game/core/achievement_checks.h"

namespace game::testing {

// Each check appends one line to Reports, in call order, so a test can compare a whole sequence of
// reports at once. Nothing is cleared here: a test that runs several cases on one instance must
// empty Reports itself.
class FakeAchievementChecks : public AchievementChecks {
 public:
  // Set by a test and handed back unchanged by TotalPowerUnlocked, which the total of worn power
  // adds to the pieces.
  int32_t Power = 0;
  std::vector<std::string> Reports;  // "ActionPoints 3", "Crowns 50", ...

  void CheckCraftAchievement(const Item& item) override { Reports.push_back("Craft " + item.Name); }
  void CheckHarvestAchievement(const Item& item) override { Reports.push_back("Harvest " + item.Name); }
  void CheckPlantAchievement(const Item& item) override { Reports.push_back("Plant " + item.Name); }
  // The element is dropped, so a test can see that an enchantment was reported but not which one.
  void CheckEnchantAchievement(Elements) override { Reports.push_back("Enchant"); }
  void CheckActionPointsAchievement(int32_t nb) override { Reports.push_back("ActionPoints " + std::to_string(nb)); }
  void CheckDungeonPointsAchievement(int32_t nb) override { Reports.push_back("DungeonPoints " + std::to_string(nb)); }
  void CheckCrownAchievement(int32_t nb) override { Reports.push_back("Crowns " + std::to_string(nb)); }
  void CheckDungeonVictoryAchievement() override { Reports.push_back("Victory"); }
  void CheckDungeonDefeatAchievement() override { Reports.push_back("Defeat"); }
  void CheckAdsAchievement() override { Reports.push_back("Ads"); }
  int32_t TotalPowerUnlocked() const override { return Power; }
};

}  // namespace game::testing
