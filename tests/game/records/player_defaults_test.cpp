/*
 * Pins the values that records take when built in code, and the lookups between enumerations,
 * their names and their numbers.
 */
#include <gtest/gtest.h>

#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {
namespace {

TEST(PlayerRecord, NewRecordHasTheStartingValues) {
  const Player player;
  EXPECT_EQ(player.ActionPoints, 24);
  EXPECT_EQ(player.MaxActionPoints, 48);
  EXPECT_EQ(player.DungeonPoints, 4);
  EXPECT_EQ(player.MaxDungeonPoints, 8);
  EXPECT_EQ(player.DungeonPointsPerDay, 4);
  EXPECT_EQ(player.WorldX, 1);
  EXPECT_EQ(player.WorldY, 13);
  EXPECT_EQ(player.NbFloatingText, -1);
  EXPECT_TRUE(player.ChestItems.empty());
  EXPECT_TRUE(player.SpecializationsXp.empty());
}

TEST(ItemDataRecord, ElementKeptOnlyWithALevel) {
  Item tool;
  tool.MaxDurability = 20;
  // Level 0 makes the constructor drop Fire, and Durability starts at the item's maximum.
  ItemData plain(tool, 1, 0, Elements::Fire, 0);
  EXPECT_EQ(plain.Element, Elements::None);
  EXPECT_EQ(plain.Durability, 20);
  ItemData enchanted(tool, 1, 5, Elements::Ice, 2);
  EXPECT_EQ(enchanted.Element, Elements::Ice);
  EXPECT_EQ(enchanted.ElementLevel, 2);
  // The rule holds the other way too: without an element the level 2 becomes 0.
  ItemData noElement(tool, 1, 5, std::nullopt, 2);
  EXPECT_EQ(noElement.ElementLevel, 0);
}

TEST(EnumNames, CrossEnumerationsByNameNotNumber) {
  EXPECT_EQ(ConvertByName<SpecializationTypes>(ItemSubtypes::Fire), SpecializationTypes::Fire);
  // The 4 is Earth's number in Elements, reached through the shared name.
  EXPECT_EQ(static_cast<int>(*ConvertByName<Elements>(SeedTypes::Earth)), 4);
  EXPECT_FALSE(ConvertByName<SeedTypes>(ItemSubtypes::Wood).has_value());
  // Letter case counts here: the member is Tool.
  EXPECT_FALSE(EnumFromName<ItemTypes>("tool").has_value());
  // 13 is Medium's number, while a number or name without a member gives no value.
  EXPECT_EQ(EnumFromValue<ItemSubtypes>(13), ItemSubtypes::Medium);
  EXPECT_FALSE(EnumFromValue<Elements>(5).has_value());
  EXPECT_EQ(EnumMembers<SpecializationTypes>().size(), 26u);
}

}  // namespace
}  // namespace game
