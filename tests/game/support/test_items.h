// Catalogue items for rule tests, built in code so each test shows the fields it depends on.
#pragma once

#include <string>

#include "game/records/item.h"

namespace game::testing {

// Builds Item values for tests without touching the catalogue; a test that needs one there adds it
// itself. Most helpers derive both id and name from the tier, so WoodBase(2) has id 102 and the
// name T2_WOOD_BASE. The id bases lie 100 apart, which keeps ids of different helpers distinct
// while tiers stay below 100. Fields that MakeItem does not set keep Item's defaults.
inline Item MakeItem(int32_t id, std::string name, ItemTypes type, ItemSubtypes subtype, int32_t tier, bool stackable,
                     int32_t maxDurability = 0) {
  Item item;
  item.Id = id;
  item.Name = std::move(name);
  item.Type = type;
  item.Subtype = subtype;
  item.Tier = tier;
  item.Stackable = stackable;
  item.MaxDurability = maxDurability;
  return item;
}

inline Item WoodBase(int32_t tier = 1) {
  return MakeItem(100 + tier, "T" + std::to_string(tier) + "_WOOD_BASE", ItemTypes::Resource, ItemSubtypes::Wood, tier,
                  true);
}
// The seed takes no tier: a test that wants another seed copies this one and must change its id
// and name along with the subtype or tier.
inline Item FireSeed() { return MakeItem(200, "T1_FIRE_SEED", ItemTypes::Seed, ItemSubtypes::Fire, 1, true); }
// The only helper here that passes a maximum durability, 10 at every tier; the others leave it at
// 0.
inline Item WoodTool(int32_t tier = 2) {
  return MakeItem(300 + tier, "T" + std::to_string(tier) + "_WOOD_TOOL", ItemTypes::Tool, ItemSubtypes::Wood, tier,
                  false, 10);
}
inline Item LightArmor(int32_t tier = 2) {
  return MakeItem(400 + tier, "T" + std::to_string(tier) + "_LIGHT_ARMOR", ItemTypes::Armor, ItemSubtypes::Light, tier,
                  false);
}
inline Item HeavyArmor(int32_t tier = 2) {
  return MakeItem(500 + tier, "T" + std::to_string(tier) + "_HEAVY_ARMOR", ItemTypes::Armor, ItemSubtypes::Heavy, tier,
                  false);
}
inline Item LightHelmet(int32_t tier = 2) {
  return MakeItem(600 + tier, "T" + std::to_string(tier) + "_LIGHT_HELMET", ItemTypes::Helmet, ItemSubtypes::Light,
                  tier, false);
}
inline Item HeavyBoots(int32_t tier = 3) {
  return MakeItem(700 + tier, "T" + std::to_string(tier) + "_HEAVY_BOOTS", ItemTypes::Boots, ItemSubtypes::Heavy, tier,
                  false);
}
inline Item OneHandWeapon(int32_t tier = 2) {
  return MakeItem(800 + tier, "T" + std::to_string(tier) + "_ONEHAND_WEAPON", ItemTypes::Weapon, ItemSubtypes::OneHand,
                  tier, false);
}
inline Item BowWeapon(int32_t tier = 2) {
  return MakeItem(900 + tier, "T" + std::to_string(tier) + "_BOW_WEAPON", ItemTypes::Weapon, ItemSubtypes::Bow, tier,
                  false);
}

}  // namespace game::testing
