// Where the tutorial's marker points for each quest step: the places the quest's action goes through, in the
// order a player meets them, each tried in turn; the marker goes to the first one shown where a tap reaches
// it. So the marker walks along as the player acts: the city, then its plot, then the info panel's button,
// and once the step is done (its reward waits) the book button.
#pragma once

#include <string_view>
#include <vector>

#include "game/core/quest_step.h"

namespace game {

struct QuestTarget {
  enum class Kind {
    Interface,    // the element at Path
    ItemSlot,     // the first slot under Path showing an item whose name matches Item ("T1_*_SEED")
    NearestCity,  // the map cell of the city nearest the token, while the token stands on none
    CityPlot,     // the first farm plot of the city the token stands on
    NearestMine,  // the map cell of the mine nearest the token
    CraftSlot,    // the craft list's slot under Path of an item matching Item to craft, or of what to refine first
    CraftButton,  // the craft card's button at Path, while it crafts what the CraftSlot of Item leads to
  };

  // When the place leads anywhere: always, only while the token stands in a city (the menu bar's dungeon
  // button), or only while no armour or weapon is worn (a run needs gear).
  enum class When { Always, InCity, WithoutGear };

  Kind What = Kind::Interface;
  std::string_view Path;
  std::string_view Item;
  When Condition = When::Always;
};

class QuestTargets {
 public:
  static constexpr std::string_view BookButton = "UICanvas/Header/BookButton";
  static constexpr std::string_view CraftList = "CraftCanvas/CraftScroll/CraftContent";

  // The places of a quest step, first to try first; the reading pages and the introduction point at the book's
  // page button, then at the book button.
  static const std::vector<QuestTarget>& Of(QuestStep step);
  // Whether name matches pattern, where one '*' stands for any run of characters.
  static bool NameMatches(std::string_view name, std::string_view pattern);
};

}  // namespace game
