/*
 * Maps harvests and enchantments to cue names, lists the names for checking, and hands a cue to
 * the current audio object to be played.
 */
#include "game/core/sound_cues.h"

#include "engine/audio/audio.h"

namespace game {

std::string_view SoundCues::Harvest(ItemSubtypes kind, bool withTool) {
  // Without a tool the kind is not looked at, so every crop shares one cue.
  if (!withTool) return "HarvestPlot";
  switch (kind) {
    case ItemSubtypes::Wood: return "ChopWood";
    case ItemSubtypes::Mineral: return "Mine";
    case ItemSubtypes::Leather: return "Hunt";
    default: return "HarvestPlot";
  }
}

std::string_view SoundCues::Enchant(Elements element) {
  switch (element) {
    case Elements::Fire: return "EnchantFire";
    case Elements::Ice: return "EnchantIce";
    case Elements::Lightning: return "EnchantLightning";
    case Elements::Earth: return "EnchantEarth";
    case Elements::None: return Craft;
  }
  // Reached only by a value outside the named elements; the switch has no default, so a compiler
  // can warn when a new element lacks a case.
  return Craft;
}

std::vector<std::string_view> SoundCues::All() {
  std::vector<std::string_view> all = {Refuse, Notification, Plant,         Craft,        Sale,    LevelUp,
                                       QuestDone, CompanionBack, DungeonStart, Victory, Defeat};
  for (ItemSubtypes kind : {ItemSubtypes::Wood, ItemSubtypes::Mineral, ItemSubtypes::Leather})
    all.push_back(Harvest(kind, true));
  // Any kind would do here, since without a tool the answer is "HarvestPlot".
  all.push_back(Harvest(ItemSubtypes::Fire, false));
  for (Elements element : {Elements::Fire, Elements::Ice, Elements::Lightning, Elements::Earth})
    all.push_back(Enchant(element));
  return all;
}

void SoundCues::Play(std::string_view cue) { engine::Audio::Current().PlayCue(cue); }

}  // namespace game
