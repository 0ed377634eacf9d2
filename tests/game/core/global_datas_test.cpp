#include "game/core/global_datas.h"

#include <gtest/gtest.h>

#include "game/records/player.h"
#include "tests/game/support/game_state_test.h"

namespace game {
namespace {

Item Piece(ItemTypes type, ItemSubtypes subtype, int32_t tier) {
  Item item;
  item.Type = type;
  item.Subtype = subtype;
  item.Tier = tier;
  return item;
}

class ExperienceAmountsTest : public testing::GameStateTest {};

// Work of tier 1 by a player of tier 1 to 6: the divisor (player tier + 2 - item tier) runs from 3 to 7.
TEST_F(ExperienceAmountsTest, LowerTierWorkGivesLessRoundedHalfToEvenThenAQuarterMore) {
  const struct {
    int32_t PlayerTier;
    int32_t ItemTier;
    int32_t Craft;
    int32_t CraftOfAResource;
    int32_t Harvest;
  } cases[] = {
      {2, 2, 125, 31, 18},  // the item's own tier: not reduced
      {1, 3, 125, 31, 18},  // above the player's tier: not reduced either
      {2, 1, 41, 10, 6},    // divisor 3
      {3, 1, 31, 7, 5},     // divisor 4: 15 / 4 = 3.75 -> 4
      {4, 1, 25, 6, 3},     // divisor 5
      {5, 1, 21, 5, 2},     // divisor 6: 15 / 6 = 2.5 -> 2, and no bonus on 2
      {6, 1, 17, 5, 2},     // divisor 7: 25 / 7 = 3.57 -> 4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("player tier " + std::to_string(c.PlayerTier) + ", item tier " + std::to_string(c.ItemTier));
    Player& player = Session().Record();
    player.SpecializationsTier.Set(SpecializationTypes::LightArmor, c.PlayerTier);
    player.SpecializationsTier.Set(SpecializationTypes::Wood, c.PlayerTier);
    EXPECT_EQ(GlobalDatas::GetXpPerCraft(Session(), Piece(ItemTypes::Armor, ItemSubtypes::Light, c.ItemTier)), c.Craft);
    EXPECT_EQ(GlobalDatas::GetXpPerCraft(Session(), Piece(ItemTypes::Resource, ItemSubtypes::Wood, c.ItemTier)),
              c.CraftOfAResource);
    EXPECT_EQ(GlobalDatas::GetXpPerHarvest(Session(), Piece(ItemTypes::Resource, ItemSubtypes::Wood, c.ItemTier)),
              c.Harvest);
  }
}

TEST_F(ExperienceAmountsTest, EnchantingGivesFiftyPerLevelAndAQuarterMore) {
  const int32_t expected[] = {62, 125, 187, 250, 312, 375};
  for (int32_t level = 1; level <= 6; ++level) {
    EXPECT_EQ(GlobalDatas::GetXpPerEnchant(level), expected[level - 1]) << "level " << level;
  }
}

TEST_F(ExperienceAmountsTest, ASpecializationMissingFromTheRecordCountsAsTierZero) {
  // Tier 0 is below every item, so nothing is reduced.
  EXPECT_EQ(GlobalDatas::GetXpPerHarvest(Session(), Piece(ItemTypes::Resource, ItemSubtypes::Mineral, 1)), 18);
}

}  // namespace
}  // namespace game
