// The texts of one page of the achievements panel, built from the player's counters as they are now.
//
// Page 0 is the introduction; then come the craft pages, the harvest, planting and enchantment pages and the
// two global pages, each category's count of pages taken from the sizes of AchievementsManager. A category page
// gives its power earned out of the most it can earn, and one block per ladder: its name, the counter, and the
// five thresholds each in green when reached and in red when not. Any other page number is the introduction.
#pragma once

#include <cstdint>
#include <string>

#include "game/achievements/achievements_manager.h"

namespace game {

struct AchievementsPage {
  std::string TitleText;
  std::string LeftText;
  std::string RightText;

  // The page of manager's page plan (its page counts must be sized, AchievementsManager::Start).
  static AchievementsPage Build(const AchievementsManager& manager, int32_t page);
  // "<color=green>5</color>/<color=red>10</color>/...": the thresholds of ladder against counter.
  static std::string Thresholds(const AchievementsManager::Ladder& ladder, int32_t counter);
};

}  // namespace game
