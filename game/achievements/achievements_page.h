// The texts of one page of the achievements panel, built from the player's counters as they are now.
//
// Page 0 is the introduction; then come the craft pages, the harvest, planting and enchantment pages and the
// two global pages, each category's count of pages taken from the sizes of AchievementsManager. A category page
// gives its power earned out of the most it can earn, and one block per ladder: its name, the counter, and the
// five thresholds each in green when reached and in red when not. Any other page number is the introduction.
// Each block comes also as a ladder view, for the panel to draw it beside the ladder's icon over its bar.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/achievements/achievements_manager.h"

namespace game {

struct AchievementsPage {
  // One ladder of a category page: its picture, its block of text and how far its bar is filled.
  struct LadderView {
    std::string Icon;  // resource path of the picture
    std::string Text;  // name, counter and thresholds, as in RightText
    float Fill = 0;    // LadderFill of the counter
  };
  // Where the bar of a ladder marks its five levels: each level takes a fifth of the bar.
  static constexpr std::array<float, 5> LevelMarks = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

  std::string TitleText;
  std::string LeftText;
  std::string RightText;
  std::vector<LadderView> Ladders;  // empty on the introduction page

  // The page of manager's page plan (its page counts must be sized, AchievementsManager::Start).
  static AchievementsPage Build(const AchievementsManager& manager, int32_t page);
  // "<color=green>5</color>/<color=red>10</color>/...": the thresholds of ladder against counter.
  static std::string Thresholds(const AchievementsManager::Ladder& ladder, int32_t counter);
  // The share of the bar filled by counter: a fifth for each level reached, and the way from the last level
  // reached to the next one in part of the next fifth (0 to 1).
  static float LadderFill(const AchievementsManager::Ladder& ladder, int32_t counter);
};

}  // namespace game
