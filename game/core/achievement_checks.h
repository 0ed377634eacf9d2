// The achievement ladders as the other rules see them: the ten reports of an activity and the power the
// reached levels are worth.
//
// The achievement rules come after the rules that report to them (points, harvesting, crafting, dungeons), so
// those rules reach them through this interface; the game session holds the
// achievements manager as its ladders (GameSession::Achievements). All calls happen on the main thread.
#pragma once

#include <cstdint>

#include "game/records/enums.h"
#include "game/records/item.h"

namespace game {

class AchievementChecks {
 public:
  virtual ~AchievementChecks() = default;

  // One craft, harvest or planting of the item's specialization.
  virtual void CheckCraftAchievement(const Item& item) = 0;
  virtual void CheckHarvestAchievement(const Item& item) = 0;
  virtual void CheckPlantAchievement(const Item& item) = 0;
  // One enchantment with element; never None.
  virtual void CheckEnchantAchievement(Elements element) = 0;
  // Points spent, crowns earned.
  virtual void CheckActionPointsAchievement(int32_t nb) = 0;
  virtual void CheckDungeonPointsAchievement(int32_t nb) = 0;
  virtual void CheckCrownAchievement(int32_t nb) = 0;
  // One dungeon victory, defeat, advert watched to the end.
  virtual void CheckDungeonVictoryAchievement() = 0;
  virtual void CheckDungeonDefeatAchievement() = 0;
  virtual void CheckAdsAchievement() = 0;

  // The power of every level reached, all five categories together.
  virtual int32_t TotalPowerUnlocked() const = 0;
};

}  // namespace game
