// The sound cues the rules and screens ask for, by their names in assets/Audio/cues.json (the table says which
// file and how loud; the player's levels and the window's focus say whether it is heard). One call where the
// action lands: SoundCues::Play(SoundCues::Craft).
#pragma once

#include <string_view>
#include <vector>

#include "game/records/enums.h"

namespace game {

class SoundCues {
 public:
  static constexpr std::string_view Refuse = "Refuse";
  static constexpr std::string_view Notification = "Notification";
  static constexpr std::string_view Plant = "Plant";
  static constexpr std::string_view Craft = "Craft";
  static constexpr std::string_view Sale = "Sale";
  static constexpr std::string_view LevelUp = "LevelUp";  // a new tier or achievement level
  static constexpr std::string_view QuestDone = "QuestDone";
  static constexpr std::string_view CompanionBack = "CompanionBack";
  static constexpr std::string_view DungeonStart = "DungeonStart";
  static constexpr std::string_view Victory = "Victory";
  static constexpr std::string_view Defeat = "Defeat";

  // The cue of a harvest: chopping wood, mining or hunting with a tool, a plot's crop without one.
  static std::string_view Harvest(ItemSubtypes kind, bool withTool);
  // The cue of an enchantment in element; Craft for none.
  static std::string_view Enchant(Elements element);
  // Every name the game asks for, so the table can be checked against them.
  static std::vector<std::string_view> All();

  static void Play(std::string_view cue);
};

}  // namespace game
