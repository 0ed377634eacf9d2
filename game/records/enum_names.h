// Name tables of the record enumerations: member name <-> value, exact letter case.
//
//   EnumName(SpecializationTypes::Fire)            -> "Fire"
//   EnumFromName<SpecializationTypes>("Fire")      -> SpecializationTypes::Fire
//   EnumFromName<SpecializationTypes>("fire")      -> none (names are matched with their case)
//   EnumFromValue<Elements>(3)                     -> Elements::Lightning; a number that is no member -> none
//   EnumMembers<SeedTypes>()                       -> every member, in value order
//   ConvertByName<SpecializationTypes>(ItemSubtypes::Wood) -> SpecializationTypes::Wood
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "game/records/enums.h"

namespace game {

template <typename E>
struct EnumEntry {
  std::string_view Name;
  E Value;
};

// Specialised below for each enumeration; Entries lists every member in value order.
template <typename E>
struct EnumTable;

#define TIERLANDS_ENUM_TABLE(TYPE, ...)                                  \
  template <>                                                          \
  struct EnumTable<TYPE> {                                             \
    using enum TYPE;                                                   \
    static constexpr std::string_view TypeName = #TYPE;                \
    static constexpr EnumEntry<TYPE> Entries[] = {__VA_ARGS__};        \
  }

TIERLANDS_ENUM_TABLE(ItemTypes, {"All", All}, {"Resource", Resource}, {"Seed", Seed}, {"Armor", Armor},
                     {"Boots", Boots}, {"Gloves", Gloves}, {"Helmet", Helmet}, {"Shoulders", Shoulders},
                     {"Weapon", Weapon}, {"Enchantment", Enchantment}, {"Tool", Tool},
                     {"Companion", Companion});
TIERLANDS_ENUM_TABLE(ItemSubtypes, {"Mineral", Mineral}, {"Wood", Wood}, {"Leather", Leather}, {"Light", Light},
                     {"Heavy", Heavy}, {"Fire", Fire}, {"Ice", Ice}, {"Lightning", Lightning}, {"Earth", Earth},
                     {"OneHand", OneHand}, {"TwoHands", TwoHands}, {"Bow", Bow}, {"Crossbow", Crossbow},
                     {"Medium", Medium});
TIERLANDS_ENUM_TABLE(ResourceTypes, {"Mineral", Mineral}, {"Wood", Wood}, {"Leather", Leather});
TIERLANDS_ENUM_TABLE(SeedTypes, {"Fire", Fire}, {"Ice", Ice}, {"Lightning", Lightning}, {"Earth", Earth});
TIERLANDS_ENUM_TABLE(WeaponTypes, {"OneHandWeapon", OneHandWeapon}, {"TwoHandsWeapon", TwoHandsWeapon},
                     {"BowWeapon", BowWeapon}, {"CrossbowWeapon", CrossbowWeapon});
TIERLANDS_ENUM_TABLE(ArmorTypes, {"LightArmor", LightArmor}, {"MediumArmor", MediumArmor},
                     {"HeavyArmor", HeavyArmor}, {"LightBoots", LightBoots}, {"MediumBoots", MediumBoots},
                     {"HeavyBoots", HeavyBoots}, {"LightGloves", LightGloves}, {"MediumGloves", MediumGloves},
                     {"HeavyGloves", HeavyGloves}, {"LightHelmet", LightHelmet}, {"MediumHelmet", MediumHelmet},
                     {"HeavyHelmet", HeavyHelmet}, {"LightShoulders", LightShoulders},
                     {"MediumShoulders", MediumShoulders}, {"HeavyShoulders", HeavyShoulders});
TIERLANDS_ENUM_TABLE(SpecializationTypes, {"LightArmor", LightArmor}, {"MediumArmor", MediumArmor},
                     {"HeavyArmor", HeavyArmor}, {"LightBoots", LightBoots}, {"MediumBoots", MediumBoots},
                     {"HeavyBoots", HeavyBoots}, {"LightGloves", LightGloves}, {"MediumGloves", MediumGloves},
                     {"HeavyGloves", HeavyGloves}, {"LightHelmet", LightHelmet}, {"MediumHelmet", MediumHelmet},
                     {"HeavyHelmet", HeavyHelmet}, {"LightShoulders", LightShoulders},
                     {"MediumShoulders", MediumShoulders}, {"HeavyShoulders", HeavyShoulders},
                     {"OneHandWeapon", OneHandWeapon}, {"TwoHandsWeapon", TwoHandsWeapon},
                     {"BowWeapon", BowWeapon}, {"CrossbowWeapon", CrossbowWeapon}, {"Mineral", Mineral},
                     {"Wood", Wood}, {"Leather", Leather}, {"Fire", Fire}, {"Ice", Ice},
                     {"Lightning", Lightning}, {"Earth", Earth});
TIERLANDS_ENUM_TABLE(Elements, {"None", None}, {"Fire", Fire}, {"Ice", Ice}, {"Lightning", Lightning},
                     {"Earth", Earth});

#undef TIERLANDS_ENUM_TABLE

template <typename E>
constexpr std::span<const EnumEntry<E>> EnumMembersWithNames() {
  return EnumTable<E>::Entries;
}

// The enumeration's own name ("SpecializationTypes"), for error messages.
template <typename E>
constexpr std::string_view EnumTypeName() {
  return EnumTable<E>::TypeName;
}

// The member name of a value; the empty text for a number that is no member.
template <typename E>
constexpr std::string_view EnumName(E value) {
  for (const auto& entry : EnumTable<E>::Entries) {
    if (entry.Value == value) return entry.Name;
  }
  return {};
}

template <typename E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : EnumTable<E>::Entries) {
    if (entry.Name == name) return entry.Value;
  }
  return std::nullopt;
}

template <typename E>
constexpr std::optional<E> EnumFromValue(int64_t number) {
  for (const auto& entry : EnumTable<E>::Entries) {
    if (static_cast<int64_t>(entry.Value) == number) return entry.Value;
  }
  return std::nullopt;
}

// Every member in value order, for the rules that walk an enumeration ("for each SpecializationTypes value").
template <typename E>
constexpr auto EnumMembers() {
  std::array<E, std::size(EnumTable<E>::Entries)> values{};
  for (size_t i = 0; i < values.size(); ++i) values[i] = EnumTable<E>::Entries[i].Value;
  return values;
}

// The member of To that has the same name as from, or none: the one way values cross enumerations.
template <typename To, typename From>
constexpr std::optional<To> ConvertByName(From from) {
  return EnumFromName<To>(EnumName(from));
}

}  // namespace game
