/*
 * Checks what CraftManager asks for each kind of item, and the order of the craft list. A recipe
 * keeps the resources found in the catalogue apart from those missing from it, and the tests
 * compare both as (name, count) pairs in order. The error log is part of the result: tests take
 * the errors out after a call, because what stays in the log would be counted by the next check.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/error_log.h"
#include "game/core/item_database.h"
#include "game/crafting/craft_manager.h"
#include "tests/game/crafting/crafting_test.h"

namespace game {
namespace {

using testing::CraftingTest;
using Entries = std::vector<std::pair<std::string, int32_t>>;

// How the counts below follow from tier t: a main material costs t + 16 and a half share H, the
// next tier down adds 2t and t, and an enchantment adds level x t of the element. So
// T3_ONEHAND_WEAPON takes 19 minerals with 10 wood and 10 leather, then 6, 3 and 3 of tier 2, and
// T4_BOW_WEAPON with Fire 2 adds 8 T4_FIRE. Tools take the t + 16 and H counts in materials one
// tier lower, so T2_WOOD_TOOL costs T1 materials.
struct RecipeCase {
  std::string Item;
  Elements Element;
  int32_t Level;
  Entries Expected;
};

// One row a recipe rule and tier, with and without enchantment.
const std::vector<RecipeCase> RecipeCases = {
    {"T1_HEAVY_ARMOR", Elements::None, 0, {{"T1_MINERAL", 17}}},
    {"T2_LIGHT_BOOTS", Elements::None, 0, {{"T2_LEATHER", 18}, {"T1_LEATHER", 4}}},
    {"T1_MEDIUM_GLOVES", Elements::None, 0, {{"T1_MINERAL", 8}, {"T1_LEATHER", 8}}},
    // H = (t + 16) / 2 rounded half to even: 9.5 -> 10, 10 -> 10, 10.5 -> 10, 11 -> 11.
    {"T3_MEDIUM_HELMET", Elements::None, 0, {{"T3_MINERAL", 10}, {"T3_LEATHER", 10}, {"T2_MINERAL", 3}, {"T2_LEATHER", 3}}},
    {"T4_MEDIUM_BOOTS", Elements::None, 0, {{"T4_MINERAL", 10}, {"T4_LEATHER", 10}, {"T3_MINERAL", 4}, {"T3_LEATHER", 4}}},
    {"T5_MEDIUM_ARMOR", Elements::None, 0, {{"T5_MINERAL", 10}, {"T5_LEATHER", 10}, {"T4_MINERAL", 5}, {"T4_LEATHER", 5}}},
    {"T6_MEDIUM_SHOULDERS", Elements::None, 0,
     {{"T6_MINERAL", 11}, {"T6_LEATHER", 11}, {"T5_MINERAL", 6}, {"T5_LEATHER", 6}}},
    {"T2_HEAVY_SHOULDERS", Elements::Ice, 3, {{"T2_MINERAL", 18}, {"T1_MINERAL", 4}, {"T2_ICE", 6}}},
    {"T2_LIGHT_ARMOR", Elements::Fire, 3, {{"T2_LEATHER", 18}, {"T1_LEATHER", 4}, {"T2_FIRE", 6}}},
    {"T3_ONEHAND_WEAPON", Elements::None, 0,
     {{"T3_WOOD", 10}, {"T3_MINERAL", 19}, {"T3_LEATHER", 10}, {"T2_WOOD", 3}, {"T2_MINERAL", 6}, {"T2_LEATHER", 3}}},
    {"T1_TWOHANDS_WEAPON", Elements::None, 0, {{"T1_WOOD", 8}, {"T1_MINERAL", 17}, {"T1_LEATHER", 8}}},
    {"T1_CROSSBOW_WEAPON", Elements::None, 0, {{"T1_WOOD", 17}, {"T1_MINERAL", 8}, {"T1_LEATHER", 8}}},
    {"T4_BOW_WEAPON", Elements::Fire, 2,
     {{"T4_WOOD", 20}, {"T4_MINERAL", 10}, {"T4_LEATHER", 10}, {"T3_WOOD", 8}, {"T3_MINERAL", 4}, {"T3_LEATHER", 4},
      {"T4_FIRE", 8}}},
    {"T2_MINERAL_TOOL", Elements::None, 0, {{"T1_WOOD", 18}, {"T1_MINERAL", 9}, {"T1_LEATHER", 9}}},
    {"T2_WOOD_TOOL", Elements::None, 0, {{"T1_WOOD", 9}, {"T1_MINERAL", 18}, {"T1_LEATHER", 9}}},
    {"T6_LEATHER_TOOL", Elements::Earth, 1, {{"T5_WOOD", 11}, {"T5_MINERAL", 22}, {"T5_LEATHER", 11}, {"T6_EARTH", 6}}},
    {"T1_WOOD_TOOL", Elements::None, 0, {}},
    {"T1_WOOD_TOOL", Elements::Fire, 2, {{"T1_FIRE", 2}}},
    {"T2_WOOD", Elements::None, 0, {{"T2_WOOD_BASE", 1}}},
    // No enchantment entry without both an element and a level of 1 or more.
    {"T3_HEAVY_BOOTS", Elements::Ice, 0, {{"T3_MINERAL", 19}, {"T2_MINERAL", 6}}},
    {"T3_HEAVY_BOOTS", Elements::None, 3, {{"T3_MINERAL", 19}, {"T2_MINERAL", 6}}},
};

TEST_F(CraftingTest, RecipesFollowTheRuleOfTheirRowAndTier) {
  for (const RecipeCase& c : RecipeCases) {
    const Recipe recipe = CraftManager::GetResourcesForCraft(Session(), Catalogue(c.Item), c.Element, c.Level);
    EXPECT_EQ(Named(recipe), c.Expected) << c.Item << " " << static_cast<int>(c.Element) << " " << c.Level;
    EXPECT_TRUE(recipe.IsComplete()) << c.Item;
  }
  // T1_WOOD_TOOL is meant to be empty, and an item without a row is empty as well; the log tells
  // the two apart.
  EXPECT_TRUE(engine::ErrorLog::TakeRecent().empty()) << "a recipe row was missed";
}

TEST_F(CraftingTest, ItemsNoRowFitsAreLoggedAndCostOnlyTheirEnchantment) {
  const Item seed = Catalogue("T1_FIRE_SEED");
  EXPECT_TRUE(CraftManager::GetResourcesForCraft(Session(), seed, Elements::None, 0).IsFree());
  EXPECT_EQ(engine::ErrorLog::TakeRecent(),
            std::vector<std::string>{"GetResourcesForCraft() no recipe found for item T1_FIRE_SEED"});

  Item oddArmour = Catalogue("T2_LIGHT_ARMOR");
  oddArmour.Subtype = ItemSubtypes::OneHand;  // armour of no weight
  // The enchantment does not depend on a row: level 2 x tier 2 gives 4 T2_EARTH even though the
  // armour itself costs nothing.
  EXPECT_EQ(Named(CraftManager::GetResourcesForCraft(Session(), oddArmour, Elements::Earth, 2)),
            (Entries{{"T2_EARTH", 4}}));
  EXPECT_EQ(engine::ErrorLog::TakeRecent().size(), 1u);
}

// Tiers the catalogue does not reach show the counts through the names it lacks: H is 12 at 7 and 9, 13 at 10.
TEST_F(CraftingTest, ResourcesMissingFromTheCatalogueMakeTheRecipeIncomplete) {
  struct Case {
    int32_t Tier;
    std::vector<std::pair<std::string, int32_t>> Missing;
  };
  for (const Case& c : std::vector<Case>{{7, {{"T7_MINERAL", 12}, {"T7_LEATHER", 12}}},
                                         {9, {{"T9_MINERAL", 12}, {"T9_LEATHER", 12}, {"T8_MINERAL", 9}, {"T8_LEATHER", 9}}},
                                         {10, {{"T10_MINERAL", 13}, {"T10_LEATHER", 13}, {"T9_MINERAL", 10}, {"T9_LEATHER", 10}}}}) {
    Item armour = Catalogue("T6_MEDIUM_ARMOR");
    // Resource names come from Tier, not from the item's name, so a T6 armour set to tier 7 asks
    // for T7 materials. Tier 7 lacks two resources because its lower tier, 6, is in the catalogue;
    // tiers 9 and 10 lack both tiers, so four.
    armour.Tier = c.Tier;
    const Recipe recipe = CraftManager::GetResourcesForCraft(Session(), armour, Elements::None, 0);
    std::vector<std::pair<std::string, int32_t>> missing;
    for (const MissingResource& m : recipe.MissingResources) missing.emplace_back(m.Name, m.Count);
    EXPECT_EQ(missing, c.Missing) << "tier " << c.Tier;
    EXPECT_FALSE(recipe.IsComplete());
    // At tiers 9 and 10 none of the resources was found, yet the recipe must not pass for a free
    // one.
    EXPECT_FALSE(recipe.IsFree());
    EXPECT_EQ(engine::ErrorLog::TakeRecent().size(), c.Missing.size());
  }

  // Elemental goods grow from seeds: the catalogue has no base resource to refine them from.
  const Recipe fire = CraftManager::GetResourcesForCraft(Session(), Catalogue("T3_FIRE"), Elements::None, 0);
  ASSERT_EQ(fire.MissingResources.size(), 1u);
  EXPECT_EQ(fire.MissingResources[0].Name, "T3_FIRE_BASE");
  EXPECT_EQ(fire.MissingResources[0].Count, 1);
  engine::ErrorLog::TakeRecent();

  // The tier-7 recipe still asks for T6 resources the chest holds: a full chest cannot pay the missing part.
  Item armour = Catalogue("T6_MEDIUM_ARMOR");
  armour.Tier = 7;
  const Recipe recipe = CraftManager::GetResourcesForCraft(Session(), armour, Elements::None, 0);
  // Entries holds what the catalogue has; the T7 part is kept in MissingResources. The 7 of each
  // T6 material is the tier itself.
  EXPECT_EQ(Named(recipe), (Entries{{"T6_MINERAL", 7}, {"T6_LEATHER", 7}}));
  HoldRecipe(recipe);
  EXPECT_FALSE(CraftManager::HasResources(Session(), recipe));
}

TEST_F(CraftingTest, TheCraftListIsEveryCraftableItemByTypeThenSubtype) {
  const std::vector<Item> all = ItemDatabase::GetCraftDatabase(Session().Catalogue(), ItemTypes::All);
  size_t craftable = 0;
  // Counted from the catalogue itself, so an item left out of or added to the list shows as a
  // different size.
  for (const Item& item : Session().Catalogue().Database) craftable += item.IsCraftable ? 1 : 0;
  ASSERT_EQ(all.size(), craftable);
  for (size_t i = 1; i < all.size(); ++i) {
    const Item& a = all[i - 1];
    const Item& b = all[i];
    ASSERT_TRUE(a.IsCraftable);
    // Pairs compare the type first and the subtype when the types are equal, both by their enum
    // values.
    ASSERT_LE(std::pair(a.Type, a.Subtype), std::pair(b.Type, b.Subtype)) << a.Name << " before " << b.Name;
    if (std::pair(a.Type, a.Subtype) == std::pair(b.Type, b.Subtype)) {
      // Strictly less, so the same item listed twice in a row fails as well.
      EXPECT_LT(a.Tier, b.Tier) << "equal keys keep the catalogue's tier order: " << a.Name << ", " << b.Name;
    }
  }
  EXPECT_EQ(all.front().Type, ItemTypes::Resource);
  EXPECT_EQ(all.back().Type, ItemTypes::Tool);
  // Light (3) and Heavy (4) come before Medium (13).
  EXPECT_EQ(all[18].Name, "T1_LIGHT_ARMOR");
  // Six tiers of Light fill places 18 to 23, so Heavy starts at 24 and Medium at 30.
  EXPECT_EQ(all[24].Name, "T1_HEAVY_ARMOR");
  EXPECT_EQ(all[30].Name, "T1_MEDIUM_ARMOR");

  std::vector<std::string> weapons, weaponsOfAll;
  for (const Item& item : ItemDatabase::GetCraftDatabase(Session().Catalogue(), ItemTypes::Weapon))
    weapons.push_back(item.Name);
  for (const Item& item : all)
    if (item.Type == ItemTypes::Weapon) weaponsOfAll.push_back(item.Name);
  // Asking for one type must give the same items in the same order as filtering the full list.
  EXPECT_EQ(weapons, weaponsOfAll);
  EXPECT_EQ(weapons.size(), 24u);
  // A type without craftable items gives an empty list, not the full one.
  EXPECT_TRUE(ItemDatabase::GetCraftDatabase(Session().Catalogue(), ItemTypes::Seed).empty());
}

}  // namespace
}  // namespace game
