// The eight enumerations of the game's records, with the numbers the save and catalogue documents carry.
// Values of one enumeration are turned into another by member name (see enum_names.h), never by number:
// the element names have different numbers in ItemSubtypes, SeedTypes, SpecializationTypes and Elements.
#pragma once

#include <cstdint>

namespace game {

// Kind of item; also a filter, where All means every kind and no item has it.
enum class ItemTypes : int32_t {
  All = 0, Resource = 1, Seed = 2, Armor = 3, Boots = 4, Gloves = 5, Helmet = 6, Shoulders = 7,
  Weapon = 8, Enchantment = 9, Tool = 10, Companion = 11,
};

// The second axis of an item. Medium comes after the weapon kinds, not next to Light and Heavy.
enum class ItemSubtypes : int32_t {
  Mineral = 0, Wood = 1, Leather = 2, Light = 3, Heavy = 4, Fire = 5, Ice = 6, Lightning = 7, Earth = 8,
  OneHand = 9, TwoHands = 10, Bow = 11, Crossbow = 12, Medium = 13,
};

enum class ResourceTypes : int32_t { Mineral = 0, Wood = 1, Leather = 2 };

enum class SeedTypes : int32_t { Fire = 0, Ice = 1, Lightning = 2, Earth = 3 };

enum class WeaponTypes : int32_t { OneHandWeapon = 0, TwoHandsWeapon = 1, BowWeapon = 2, CrossbowWeapon = 3 };

enum class ArmorTypes : int32_t {
  LightArmor = 0, MediumArmor = 1, HeavyArmor = 2,
  LightBoots = 3, MediumBoots = 4, HeavyBoots = 5,
  LightGloves = 6, MediumGloves = 7, HeavyGloves = 8,
  LightHelmet = 9, MediumHelmet = 10, HeavyHelmet = 11,
  LightShoulders = 12, MediumShoulders = 13, HeavyShoulders = 14,
};

// 0 to 14 repeat ArmorTypes, 15 to 18 WeaponTypes; then the gathering and farming specializations.
enum class SpecializationTypes : int32_t {
  LightArmor = 0, MediumArmor = 1, HeavyArmor = 2,
  LightBoots = 3, MediumBoots = 4, HeavyBoots = 5,
  LightGloves = 6, MediumGloves = 7, HeavyGloves = 8,
  LightHelmet = 9, MediumHelmet = 10, HeavyHelmet = 11,
  LightShoulders = 12, MediumShoulders = 13, HeavyShoulders = 14,
  OneHandWeapon = 15, TwoHandsWeapon = 16, BowWeapon = 17, CrossbowWeapon = 18,
  Mineral = 19, Wood = 20, Leather = 21, Fire = 22, Ice = 23, Lightning = 24, Earth = 25,
};

enum class Elements : int32_t { None = 0, Fire = 1, Ice = 2, Lightning = 3, Earth = 4 };

}  // namespace game
