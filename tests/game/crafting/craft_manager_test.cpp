/*
 * Plays crafts through CraftManager against the game catalogue and checks the message, chest,
 * action points, achievement reports and quest steps that come out. The first tests cover
 * refusals, where chest and points must stay as they were; the later ones follow crafts that go
 * ahead. A test fills the chest, clicks, then reads what the services and achievement recorders
 * kept. Both recorders keep adding up, so the table of refusals starts each case on a new player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/utils.h"
#include "game/crafting/craft_manager.h"
#include "game/progression/item_data_power.h"
#include "game/progression/player_data.h"
#include "tests/game/crafting/crafting_test.h"

namespace game {
namespace {

using testing::CraftingTest;

class CraftTest : public CraftingTest {
 protected:
  // Clicks craft on a panel drawn now, as the craft screen would.
  void Press(const Item& item, Elements element = Elements::None, int32_t level = 0) {
    // The flag is worked out from the chest as it stands at the click, so it cannot be out of
    // date. Tests that need a stale or contradictory flag call OnClickCraft themselves.
    const bool canCraft =
        CraftManager::HasResources(Session(), CraftManager::GetResourcesForCraft(Session(), item, element, level));
    CraftManager::OnClickCraft(Session(), item, element, level, canCraft);
  }
  std::string LastMessage() { return Services.Messages().empty() ? "" : Services.Messages().back(); }
};

// --- Refusals: the first failing check speaks, and nothing changes.

struct RefusalCase {
  std::string Name;
  std::string Item;
  int32_t ActionPoints;
  bool Stocked;
  // Passed to the click as it is, independent of Stocked: a stocked chest with a false flag must
  // still be refused.
  bool CanCraft;
  Elements Element;
  int32_t ItemTier;  // the player's tier in the item's specialization
  bool Craftable;
  bool ChestFull;
  std::string Expected;  // empty: the craft goes ahead
};

TEST_F(CraftTest, TheCraftButtonRefusesWithTheFirstFailingCheck) {
  // Rows that break two rules fix the order of the checks. An unstocked, uncraftable
  // T2_HEAVY_ARMOR must answer [NoResource], so resources are looked at before IsCraftable. In the
  // Fire row the armour's specialization is at tier 2, but Fire stays at the 1 given by SetUp,
  // below the item's tier.
  const std::vector<RefusalCase> cases = {
      {"a tier-1 tool needs 5 points", "T1_WOOD_TOOL", 4, true, true, Elements::None, 1, true, false, "[NoActionPoint]"},
      {"3 points craft anything else", "T1_WOOD", 3, true, true, Elements::None, 1, true, false, ""},
      {"no points, no craft", "T1_WOOD", 0, true, true, Elements::None, 1, true, false, "[NoActionPoint]"},
      {"resources before craftable", "T2_HEAVY_ARMOR", 5, false, true, Elements::None, 2, false, false, "[NoResource]"},
      {"a panel drawn short", "T2_HEAVY_ARMOR", 5, true, false, Elements::None, 2, true, false, "[NoResource]"},
      {"an element below the item's tier", "T2_HEAVY_ARMOR", 5, true, true, Elements::Fire, 2, true, false,
       "[NoEnchantLevel] [Fire]"},
      {"not craftable", "T2_HEAVY_ARMOR", 5, true, true, Elements::None, 2, false, false, "[ItemNotCraftable]"},
      {"a specialization below the item's tier", "T2_HEAVY_ARMOR", 5, true, true, Elements::None, 1, true, false,
       "[NoRecipeFound][HeavyArmor] T2"},
      {"a full chest", "T2_HEAVY_ARMOR", 5, true, true, Elements::None, 2, true, true, "[FullChest]"},
  };
  for (const RefusalCase& c : cases) {
    Fresh();
    Item item = Catalogue(c.Item);
    item.IsCraftable = c.Craftable;
    player().ActionPoints = c.ActionPoints;
    SetTier(Utils::GetSpecializationTypesEnum(item), c.ItemTier);
    const Recipe recipe =
        CraftManager::GetResourcesForCraft(Session(), item, c.Element, c.Element == Elements::None ? 0 : 1);
    if (c.Stocked) HoldRecipe(recipe);
    // Unlocks just as many places as there are stacks. For T2_HEAVY_ARMOR that is 2, one per
    // mineral tier, and the craft is refused although paying would use up both stacks: the free
    // place is looked for before the resources are taken.
    if (c.ChestFull) player().NbChestSlotsUnlocked = static_cast<int32_t>(player().ChestItems.size());
    const auto chestBefore = player().ChestItems;

    CraftManager::OnClickCraft(Session(), item, c.Element, c.Element == Elements::None ? 0 : 1, c.CanCraft);

    if (c.Expected.empty()) {
      // rfind with position 0 tests for a prefix; the experience text that follows is left to the
      // craft tests.
      EXPECT_EQ(LastMessage().rfind("[CraftSuccess]", 0), 0u) << c.Name;
    } else {
      EXPECT_EQ(Services.Messages(), std::vector<std::string>{c.Expected}) << c.Name;
      EXPECT_EQ(player().ChestItems, chestBefore) << c.Name;
      EXPECT_EQ(player().ActionPoints, c.ActionPoints) << c.Name;
      EXPECT_TRUE(Achievements.Reports.empty()) << c.Name;
    }
  }
}

TEST_F(CraftTest, APanelDrawnBeforeASaleCannotCraftForLess) {
  const Item sword = Catalogue("T1_ONEHAND_WEAPON");
  HoldRecipe(CraftManager::GetResourcesForCraft(Session(), sword, Elements::None, 0));
  const bool canCraftWhenDrawn = true;
  // Depends on the recipe's order of wood, minerals, leather, which HoldRecipe copies into the
  // chest.
  player().ChestItems.erase(player().ChestItems.begin() + 1);  // the minerals are sold after the panel was drawn
  const auto chestBefore = player().ChestItems;

  CraftManager::OnClickCraft(Session(), sword, Elements::None, 0, canCraftWhenDrawn);

  EXPECT_EQ(Services.Messages(), std::vector<std::string>{"[NoResource]"});
  EXPECT_EQ(player().ChestItems, chestBefore);
  EXPECT_EQ(player().ActionPoints, 24);
}

TEST_F(CraftTest, DoCraftPaysTheWholeRecipeOrNothing) {
  const Item sword = Catalogue("T1_ONEHAND_WEAPON");
  Hold("T1_WOOD", 8);
  Hold("T1_MINERAL", 16);  // one short
  Hold("T1_LEATHER", 8);
  const auto chestBefore = player().ChestItems;

  // DoCraft is called without the click before it, so it has to count the resources itself. The 8
  // wood come first in the recipe and could be paid; they must still be there when the 16 of 17
  // minerals fall short.
  CraftManager::DoCraft(Session(), sword, Elements::None, 0);

  EXPECT_EQ(Services.Messages(), std::vector<std::string>{"[NoResource]"});
  EXPECT_EQ(player().ChestItems, chestBefore);
  EXPECT_EQ(player().ActionPoints, 24);
  EXPECT_TRUE(Achievements.Reports.empty());
}

// --- Crafts

TEST_F(CraftTest, ARefinedResourceTakesAnExactStackWholeAndMakesItsUnits) {
  SetTier(SpecializationTypes::Wood, 2);
  const Item wood = Catalogue("T2_WOOD");
  ASSERT_EQ(wood.NbCrafts, 2);
  Hold("T2_WOOD_BASE", 1);
  // Not in the recipe: it shows that payment leaves other stacks alone.
  Hold("T1_WOOD_BASE", 5);

  Press(wood);

  EXPECT_EQ(Units("T2_WOOD_BASE"), 0);
  EXPECT_EQ(player().ChestItems.size(), 2u) << "the exact stack is gone, the product added";
  EXPECT_EQ(Units("T2_WOOD"), 2);
  EXPECT_EQ(Units("T1_WOOD_BASE"), 5);
  EXPECT_EQ(LastMessage(), "[CraftSuccess]\n\n[Specialization] [Wood] +31 XP");
  EXPECT_EQ(Achievements.Reports, (std::vector<std::string>{"Craft T2_WOOD", "ActionPoints 1"}));
  EXPECT_EQ(Services.QuestSteps, std::vector<int32_t>{7});
  EXPECT_EQ(player().ActionPoints, 23);
}

TEST_F(CraftTest, ArmourComesOutWithAPowerInItsRangeAndAQualityText) {
  SetTier(SpecializationTypes::HeavyHelmet, 3);
  const Item helmet = Catalogue("T3_HEAVY_HELMET");
  const int32_t low = ItemDataPower::GetItemPowerMin(Session(), helmet);
  const int32_t high = ItemDataPower::GetItemPowerMax(Session(), helmet);
  ASSERT_GE(low, 200);
  ASSERT_LE(high, 300);
  HoldRecipe(CraftManager::GetResourcesForCraft(Session(), helmet, Elements::None, 0));
  Hold("T3_MINERAL", 5);  // more than the recipe: the stack is reduced

  Press(helmet);

  // Hold appends, so the chest had separate stacks of 19 and 5, and Units reads the first one it
  // meets. Paying 19 of the 24 leaves 5.
  EXPECT_EQ(Units("T3_MINERAL"), 19 + 5 - 19) << "the recipe's stack was the first one";
  const ItemData& made = player().ChestItems.back();
  EXPECT_EQ(made.Item.Name, "T3_HEAVY_HELMET");
  EXPECT_GE(made.Power, low);
  EXPECT_LE(made.Power, high);
  EXPECT_EQ(made.Element, Elements::None);
  EXPECT_EQ(LastMessage(),
            "[CraftQuality]" + std::to_string(made.Power) + "/300\n\n[Specialization] [HeavyHelmet] +125 XP");
  EXPECT_TRUE(Services.QuestSteps.empty());
}

TEST_F(CraftTest, AnEnchantedWeaponGivesBothExperiencesAndTheirTierUps) {
  // Both start at 99, so the 125 and 62 points of this one craft carry each past its tier: 224 and
  // 161 in all.
  player().SpecializationsXp.Set(SpecializationTypes::OneHandWeapon, 99);
  player().SpecializationsXp.Set(SpecializationTypes::Fire, 99);
  const Item sword = Catalogue("T1_ONEHAND_WEAPON");
  HoldRecipe(CraftManager::GetResourcesForCraft(Session(), sword, Elements::Fire, 1));

  Press(sword, Elements::Fire, 1);

  EXPECT_EQ(Units("T1_FIRE"), 0);
  const ItemData& made = player().ChestItems.back();
  EXPECT_EQ(made.Element, Elements::Fire);
  EXPECT_EQ(made.ElementLevel, 1);
  EXPECT_EQ(LastMessage(), "[CraftQuality]100/100\n\n[Specialization] [OneHandWeapon] +125 XP\n[CraftLevelUp]"
                           "\n\n[Specialization] [Fire] +62 XP\n[CraftLevelUp]");
  EXPECT_EQ(PlayerData::GetSpecializationTier(Session(), SpecializationTypes::OneHandWeapon), 2);
  EXPECT_EQ(PlayerData::GetSpecializationTier(Session(), SpecializationTypes::Fire), 2);
  // The enchantment is reported before the craft and the points spent.
  EXPECT_EQ(Achievements.Reports,
            (std::vector<std::string>{"Enchant", "Craft T1_ONEHAND_WEAPON", "ActionPoints 1"}));
  EXPECT_EQ(Services.QuestSteps, std::vector<int32_t>{10});
}

TEST_F(CraftTest, ToolsGiveNoCraftExperienceAndATierOneToolIsFreeButCostsFivePoints) {
  Hold("T1_WOOD", 3);
  const auto chestBefore = player().ChestItems;
  Press(Catalogue("T1_MINERAL_TOOL"));
  // The message ends after the blank line because a tool has no experience text to put there.
  EXPECT_EQ(LastMessage(), "[CraftSuccess]\n\n");
  EXPECT_EQ(player().ActionPoints, 19);
  EXPECT_EQ(player().ChestItems.size(), chestBefore.size() + 1);
  EXPECT_EQ(Units("T1_WOOD"), 3);

  Hold("T1_EARTH", 2);
  Press(Catalogue("T1_WOOD_TOOL"), Elements::Earth, 2);
  // Four line breaks: the tool's empty experience part still brings its two, and the enchantment's
  // part adds its own two. The 125 points are enough for tier 2 from zero.
  EXPECT_EQ(LastMessage(), "[CraftSuccess]\n\n\n\n[Specialization] [Earth] +125 XP\n[CraftLevelUp]");
  EXPECT_EQ(Units("T1_EARTH"), 0);
  EXPECT_EQ(player().ChestItems.back().Element, Elements::Earth);
  // 24 - 5 - 5: the enchantment adds nothing to the tool's price in points.
  EXPECT_EQ(player().ActionPoints, 14);
  EXPECT_TRUE(Services.QuestSteps.empty());
}

TEST_F(CraftTest, SeveralUnitsOfOneCraftCountAsOneCraft) {
  Item wood = Catalogue("T1_WOOD");
  // Changes this test's copy; the recipe still asks for one T1_WOOD_BASE, which yields all 3
  // units.
  wood.NbCrafts = 3;
  Hold("T1_WOOD_BASE", 1);
  Press(wood);
  EXPECT_EQ(Units("T1_WOOD"), 3);
  EXPECT_EQ(Achievements.Reports, (std::vector<std::string>{"Craft T1_WOOD", "ActionPoints 1"}));
}

}  // namespace
}  // namespace game
