/*
 * Checks how the player's chest takes in, finds, lists, gives up and sells its entries, and what
 * the player is shown meanwhile. The tests mostly put entries straight into the record, call Chest
 * with the session, then compare the record with what the fixture's Services and Achievements
 * wrote down. Several results are pointers into the chest, and an entry to remove or sell is named
 * by its address, so an equal copy does not count as the entry. Tests that loop over a table of
 * cases share one fixture, so they clear whatever an earlier case would spoil. Expected messages
 * hold bracketed keys such as [YouSold] in place of translated words.
 */
#include "game/progression/chest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/error_log.h"
#include "game/core/game_error.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "tests/game/progression/progression_test.h"
#include "tests/game/support/test_items.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ProgressionTest;

using Canvas = GameServices::Canvas;

// Fills and reads the chest without going through Chest. Hold appends as told, with no stacking
// and no loot, so it can also make entries that AddItem would not, such as one entry with three
// units of armour.
class ChestTest : public ProgressionTest {
 protected:
  // The reference is to the entry in the chest itself, so a test can set IsEquipped on it or
  // compare its address with a result.
  ItemData& Hold(const Item& item, int32_t nb, int32_t power = 0, std::optional<Elements> element = std::nullopt,
                 int32_t level = 0) {
    return player().ChestItems.emplace_back(item, nb, power, element, level);
  }
  std::vector<int32_t> ChestIds() {
    std::vector<int32_t> ids;
    for (const ItemData& e : player().ChestItems) ids.push_back(e.Item.Id);
    return ids;
  }
  // Keeps the order of the pointers, so one comparison checks both which entries came back and how
  // they were sorted.
  std::vector<int32_t> Ids(const std::vector<ItemData*>& entries) {
    std::vector<int32_t> ids;
    for (const ItemData* e : entries) ids.push_back(e->Item.Id);
    return ids;
  }
};

// --- Adding ---------------------------------------------------------------------------------------------------

TEST_F(ChestTest, StackableUnitsJoinTheFirstStackWhichKeepsItsOwnPowerAndEnchantment) {
  const Item wood = testing::WoodBase();
  // An entry in front, so that the stack has to be found by its item and not by its place.
  Hold(testing::LightArmor(), 1);
  ItemData& stack = Hold(wood, 3, 7, Elements::Ice, 2);

  // The stack goes from 3 to 3 + 5 = 8 units. The power 99, the Fire element and the level 4 that
  // came with the new units are dropped, as a stack has room for one set of these values only.
  const std::vector<ItemData*> received = Chest::AddItem(Session(), wood, 5, 99, Elements::Fire, 4);

  ASSERT_THAT(received, ElementsAre(&stack));
  EXPECT_EQ(player().ChestItems.size(), 2u);
  EXPECT_EQ(stack.Nb, 8);
  EXPECT_EQ(stack.Power, 7);
  EXPECT_EQ(stack.Element, Elements::Ice);
  EXPECT_EQ(stack.ElementLevel, 2);
}

TEST_F(ChestTest, NewEntriesCarryWhatTheyCameWith) {
  const struct {
    const char* Name;
    Item Added;
    int32_t Nb;
    size_t ExpectedEntries;
    int32_t ExpectedUnitsEach;
  } cases[] = {
      {"a stackable item not yet held makes one stack", testing::WoodBase(), 5, 1, 5},
      {"a non-stackable item makes one entry per unit", testing::LightArmor(), 3, 3, 1},
      {"a single non-stackable unit", testing::WoodTool(), 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    player().ChestItems.clear();
    // An unrelated entry comes first, hence the 1 + in the expected size and positions.
    Hold(testing::FireSeed(), 2);

    // Three pieces of armour give three pointers, which are compared after all three entries are
    // in. Adding a later unit must therefore not leave the pointer to an earlier one stale.
    const std::vector<ItemData*> received = Chest::AddItem(Session(), c.Added, c.Nb, 120, Elements::Earth, 3);

    ASSERT_EQ(received.size(), c.ExpectedEntries);
    ASSERT_EQ(player().ChestItems.size(), 1 + c.ExpectedEntries);
    for (size_t i = 0; i < received.size(); ++i) {
      // The result names the very entries appended, in chest order.
      EXPECT_EQ(received[i], &player().ChestItems[1 + i]);
      EXPECT_EQ(received[i]->Nb, c.ExpectedUnitsEach);
      EXPECT_EQ(received[i]->Power, 120);
      EXPECT_EQ(received[i]->Element, Elements::Earth);
      EXPECT_EQ(received[i]->ElementLevel, 3);
      EXPECT_FALSE(received[i]->IsEquipped);
    }
  }
}

TEST_F(ChestTest, AddingByNameFindsTheCatalogueItemInAnyCase) {
  // The name is looked up in the catalogue, so that has to be filled first.
  Session().Catalogue().Database = {testing::FireSeed(), testing::WoodBase()};
  Chest::AddItem(Session(), "t1_wood_base", 4, 0, std::nullopt, 0);
  ASSERT_EQ(player().ChestItems.size(), 1u);
  EXPECT_EQ(player().ChestItems[0].Item, testing::WoodBase());
  EXPECT_EQ(player().ChestItems[0].Nb, 4);

  // An unknown name throws before the chest is changed: the four units of wood remain its single
  // entry.
  EXPECT_THROW(Chest::AddItem(Session(), "T9_NOTHING", 1, 0, std::nullopt, 0), GameError);
  EXPECT_EQ(player().ChestItems.size(), 1u);
}

// --- Loot strip -----------------------------------------------------------------------------------------------

TEST_F(ChestTest, LootSlotTextShowsUnitsPowerOrUses) {
  const struct {
    const char* Name;
    Item Added;
    int32_t Nb;
    int32_t Power;
    std::optional<Elements> Element;
    int32_t Level;
    std::string ExpectedText;
  } cases[] = {
      {"units added to a stack, not the stack's total", testing::WoodBase(), 5, 0, std::nullopt, 0, "5"},
      {"gear without durability shows its power", testing::LightArmor(), 1, 120, std::nullopt, 0, "120P"},
      {"an enchanted piece adds its level", testing::OneHandWeapon(), 2, 120, Elements::Fire, 3, "120P3"},
      {"a tool shows its uses left", testing::WoodTool(), 1, 0, std::nullopt, 0, "10/10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    player().ChestItems.clear();
    // Holding 3 beforehand makes the first case tell: the stack ends at 3 + 5 = 8, while the text
    // must be the 5 that came in.
    Hold(c.Added, 3);
    Services.Loots.clear();
    // All four slots are hidden, so each case finds room for its loot.
    Services.LootStripShown.assign(4, false);

    Chest::AddItem(Session(), c.Added, c.Nb, c.Power, c.Element, c.Level);

    // The enchanted weapon comes twice in one call and still gives a single loot. Its text 120P3
    // is power 120, then enchantment level 3.
    ASSERT_EQ(Services.Loots.size(), 1u);
    EXPECT_EQ(Services.Loots[0].Text, c.ExpectedText);
  }
}

// The time shown is 2 seconds plus half a second for each position: slot 1 gives 2.5 and slot 3
// gives 3.5. In the last case slot 0 is the only hidden one and still must not be taken.
TEST_F(ChestTest, LootGoesToTheFirstHiddenSlotAfterSlotZeroAndStaysLongerFurtherAlong) {
  const struct {
    const char* Name;
    std::vector<bool> Shown;  // children 0 to 3
    std::optional<int32_t> ExpectedPosition;
    float ExpectedSeconds;
  } cases[] = {
      {"slot 0 is never used, even when hidden", {false, false, false, false}, 1, 2.5f},
      {"slot 1 still shown from an earlier addition", {false, true, false, false}, 2, 3.0f},
      {"only the last slot is free", {true, true, true, false}, 3, 3.5f},
      {"every slot shown: no loot", {false, true, true, true}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Services.Loots.clear();
    Services.LootStripShown = c.Shown;

    // The chest is not cleared between these cases, so the piece just added is its last entry,
    // which the checks below rely on.
    Chest::AddItem(Session(), testing::LightArmor(), 1, 150, Elements::Fire, 1);

    if (!c.ExpectedPosition) {
      EXPECT_THAT(Services.Loots, IsEmpty());
      continue;
    }
    ASSERT_EQ(Services.Loots.size(), 1u);
    EXPECT_EQ(Services.Loots[0].Position, *c.ExpectedPosition);
    EXPECT_FLOAT_EQ(Services.Loots[0].HideAfterSeconds, c.ExpectedSeconds);
    EXPECT_EQ(Services.Loots[0].Entry, player().ChestItems.back());
    EXPECT_EQ(Services.Loots[0].Colour, Utils::GetItemEnchantColor(&player().ChestItems.back()));
  }
}

// Three helmets make three entries but one loot. Without an element there is no enchantment
// colour, which is an empty optional and not some default colour.
TEST_F(ChestTest, SeveralUnitsFlashOnceWithTheFirstEntryAndAPlainEntryHasNoColour) {
  Chest::AddItem(Session(), testing::LightHelmet(), 3, 110, std::nullopt, 0);
  ASSERT_EQ(Services.Loots.size(), 1u);
  EXPECT_EQ(Services.Loots[0].Entry, player().ChestItems[0]);
  EXPECT_EQ(Services.Loots[0].Colour, std::nullopt);
}

// --- Removing -------------------------------------------------------------------------------------------------

TEST_F(ChestTest, RemovingTakesUnitsOffOrTheWholeEntry) {
  const struct {
    int32_t Removed;
    std::vector<int32_t> ExpectedUnits;
  } cases[] = {{2, {1, 3}}, {4, {1, 1}}, {5, {1}}, {7, {1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Removed);
    player().ChestItems.clear();
    Hold(testing::LightArmor(), 1);
    const ItemData& stack = Hold(testing::WoodBase(), 5);

    Chest::RemoveItem(Session(), &stack, c.Removed);

    // Read again from the chest, because the stack reference names no entry once the whole entry
    // has gone.
    std::vector<int32_t> units;
    for (const ItemData& e : player().ChestItems) units.push_back(e.Nb);
    EXPECT_EQ(units, c.ExpectedUnits);
  }
}

TEST_F(ChestTest, RemovingTakesTheVeryEntryNotAnEqualOne) {
  Hold(testing::LightArmor(), 1, 150);
  Hold(testing::LightArmor(), 1, 150);
  // Marks the first of two pieces with the same item and power, so the check can tell which one
  // was left.
  player().ChestItems[0].IsEquipped = true;

  Chest::RemoveItem(Session(), &player().ChestItems[1], 1);
  ASSERT_EQ(player().ChestItems.size(), 1u);
  EXPECT_TRUE(player().ChestItems[0].IsEquipped);

  // A copy has the same contents but another address, so removing it changes nothing.
  const ItemData copy = player().ChestItems[0];
  Chest::RemoveItem(Session(), &copy, 1);
  EXPECT_EQ(player().ChestItems.size(), 1u);
}

// --- Finding --------------------------------------------------------------------------------------------------

TEST_F(ChestTest, HasItemLooksAtTheFirstEntryOnly) {
  const Item armor = testing::LightArmor();
  const Item wood = testing::WoodBase();
  Hold(armor, 1);
  Hold(armor, 1);
  Hold(wood, 5);
  const struct {
    const char* Name;
    Item Asked;
    int32_t Nb;
    bool Expected;
  } cases[] = {
      {"a stack of 5 holds 5", wood, 5, true},
      {"a stack of 5 does not hold 6", wood, 6, false},
      {"an item not held", testing::FireSeed(), 1, false},
      {"one non-stackable unit", armor, 1, true},
      {"two non-stackable entries still answer for one", armor, 2, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Chest::HasItem(Session(), c.Asked, c.Nb), c.Expected) << c.Name;
}

TEST_F(ChestTest, AskingForANonStackableItemWarnsInTheLog) {
  const Item armor = testing::LightArmor();
  Hold(testing::WoodBase(), 2);
  Hold(armor, 1, 150);

  EXPECT_EQ(Chest::GetItemData(Session(), testing::WoodBase()), &player().ChestItems[0]);
  EXPECT_TRUE(Chest::HasItem(Session(), testing::WoodBase(), 2));
  // The stackable lookups above must leave the log empty, or the exact list below would not show
  // which calls warned.
  EXPECT_THAT(engine::ErrorLog::TakeRecent(), IsEmpty());

  EXPECT_EQ(Chest::GetItemData(Session(), armor), &player().ChestItems[1]);
  EXPECT_TRUE(Chest::HasItem(Session(), armor, 1));
  // The warning depends on the item asked for and not on finding it: this armour is not held, the
  // result is null, and a third line is still logged.
  EXPECT_EQ(Chest::GetItemData(Session(), testing::HeavyArmor()), nullptr);
  // One line for each of the three calls, in call order. The strings are compared exactly; the
  // space after the colon is what sets HasItem's line apart from GetItemData's.
  EXPECT_THAT(engine::ErrorLog::TakeRecent(),
              ElementsAre("@todo :ITEM NON STACKable, bien vérifier de récupérer le bon!!!",
                          "@todo : ITEM NON STACKable, bien vérifier de récupérer le bon!!!",
                          "@todo :ITEM NON STACKable, bien vérifier de récupérer le bon!!!"));
}

// --- Capacity -------------------------------------------------------------------------------------------------

TEST_F(ChestTest, FullOnlyWhenEveryPlaceIsTakenAndTheItemCannotJoinAStack) {
  const struct {
    const char* Name;
    int32_t Entries;
    Item Asked;
    bool Expected;
  } cases[] = {
      {"20 of 20, a new stackable item", 20, testing::FireSeed(), true},
      {"20 of 20, a non-stackable item already held", 20, testing::LightArmor(), true},
      {"20 of 20, a stackable item already held", 20, testing::WoodBase(), false},
      {"19 of 20, a new item", 19, testing::FireSeed(), false},
      {"21 of 20 after a reward, a new item", 21, testing::FireSeed(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    player().ChestItems.clear();
    player().NbChestSlotsUnlocked = 20;
    Hold(testing::WoodBase(), 3);
    // Starts at 1 because the wood above is already the first entry.
    for (int32_t i = 1; i < c.Entries; ++i) Hold(testing::LightArmor(), 1);
    EXPECT_EQ(Chest::IsChestFull(Session(), c.Asked), c.Expected);
  }
}

// --- Views ----------------------------------------------------------------------------------------------------

TEST_F(ChestTest, TheViewIsSortedByTypeSubtypeAndTierAndFilteredByType) {
  Hold(testing::BowWeapon(3), 1);         // Weapon, Bow, 3
  Hold(testing::WoodTool(2), 1);          // Tool
  Hold(testing::OneHandWeapon(4), 1, 1);  // Weapon, OneHand, 4 (first of two equal keys)
  Hold(testing::LightArmor(2), 1);        // Armor
  Hold(testing::WoodBase(1), 9);          // Resource
  Hold(testing::OneHandWeapon(2), 1);     // Weapon, OneHand, 2
  Hold(testing::OneHandWeapon(4), 1, 2);  // Weapon, OneHand, 4 (second)
  Hold(testing::FireSeed(), 4);           // Seed

  EXPECT_EQ(Ids(Chest::GetChestItems(Session(), ItemTypes::All)),
            (std::vector<int32_t>{101, 200, 402, 802, 804, 804, 903, 302}));

  const std::vector<ItemData*> weapons = Chest::GetChestItems(Session(), ItemTypes::Weapon);
  EXPECT_EQ(Ids(weapons), (std::vector<int32_t>{802, 804, 804, 903}));
  EXPECT_EQ(weapons[1]->Power, 1);  // equal keys keep their chest order
  EXPECT_EQ(weapons[2]->Power, 2);

  EXPECT_THAT(Chest::GetChestItems(Session(), ItemTypes::Companion), IsEmpty());
  EXPECT_EQ(player().ChestItems[0].Item.Id, 903);  // the chest itself keeps its order
}

// The flag set to true leaves the tools out. The result follows the chest order, not the sorted
// view, which would put the tool 302 at the end. The heavy armour is held but not worn, so asking
// for it as equipped gives null.
TEST_F(ChestTest, EquippedEntriesWithAndWithoutTools) {
  Hold(testing::WoodTool(), 1).IsEquipped = true;
  Hold(testing::LightArmor(), 1).IsEquipped = true;
  Hold(testing::HeavyArmor(), 1);
  Hold(testing::OneHandWeapon(), 1).IsEquipped = true;

  EXPECT_EQ(Ids(Chest::GetEquippedItems(Session(), false)), (std::vector<int32_t>{302, 402, 802}));
  EXPECT_EQ(Ids(Chest::GetEquippedItems(Session(), true)), (std::vector<int32_t>{402, 802}));
  EXPECT_EQ(Chest::GetItemTypeEquipped(Session(), ItemTypes::Armor, ItemSubtypes::Light), &player().ChestItems[1]);
  EXPECT_EQ(Chest::GetItemTypeEquipped(Session(), ItemTypes::Armor, ItemSubtypes::Heavy), nullptr);
}

// --- Selling --------------------------------------------------------------------------------------------------

TEST_F(ChestTest, SellPricePerUnit) {
  ItemData usedTool(testing::WoodTool(2), 1, 0, std::nullopt, 0);
  // The constructor takes no durability, so the uses left are set by hand.
  usedTool.Durability = 7;
  const struct {
    const char* Name;
    ItemData Entry;
    int32_t Expected;
  } cases[] = {
      {"a tier-2 tool with 7 uses left", usedTool, 27},
      {"armour of power 150", ItemData(testing::LightArmor(), 1, 150, std::nullopt, 0), 75},
      {"a weapon of power 151 cuts the half down", ItemData(testing::OneHandWeapon(), 1, 151, std::nullopt, 0), 75},
      {"armour of power 1 still gives 1", ItemData(testing::LightArmor(), 1, 1, std::nullopt, 0), 1},
      {"armour of power 0 still gives 1", ItemData(testing::LightArmor(), 1, 0, std::nullopt, 0), 1},
      {"a tier-3 resource", ItemData(testing::WoodBase(3), 10, 0, std::nullopt, 0), 3},
      {"a seed", ItemData(testing::FireSeed(), 4, 0, std::nullopt, 0), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Chest::GetSellPrice(c.Entry), c.Expected) << c.Name;
}

// Gear is locked when it is worn and the dungeon's start is not -1. A start of 0, a finished run
// still waiting, therefore locks it like a running one, while an unworn weapon sells during a run.
TEST_F(ChestTest, SellingIsRefusedBeforeTheTutorialAndForGearLockedInADungeon) {
  const struct {
    const char* Name;
    int32_t TutorialStep;
    int32_t DungeonStart;  // of the dungeon of the city the token stands on; -1: no run
    bool Equipped;
    const char* ExpectedRefusal;  // none: sold
  } cases[] = {
      {"tutorial step 2, even unequipped", 2, -1, false, "[TutorialNeeded]"},
      {"equipped weapon, run under way", 3, 1000, true, "[DungeonPending]"},
      {"equipped weapon, run finished and waiting", 3, 0, true, "[DungeonPending]"},
      {"unequipped weapon, run under way", 3, 1000, false, nullptr},
      {"equipped weapon, no run", 3, -1, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The record, the services and the reports all start afresh, because the checks below expect
    // exact messages, crowns and counts for one sale. The resets come before the values of the
    // case are filled in.
    Session().Record() = Player{};
    Services = {};
    Achievements.Reports.clear();
    player().TutorialStep = c.TutorialStep;
    player().Crowns = 10;
    StandInCityWithDungeon(Elements::Fire, c.DungeonStart);
    Hold(testing::OneHandWeapon(), 1, 150).IsEquipped = c.Equipped;

    Chest::SellItem(Session(), &player().ChestItems[0]);

    if (c.ExpectedRefusal) {
      EXPECT_THAT(Services.Messages(), ElementsAre(c.ExpectedRefusal));
      EXPECT_EQ(player().ChestItems.size(), 1u);
      EXPECT_EQ(player().Crowns, 10);
      // A refusal must leave no trace: no entry lost, no crowns paid and no change of the record
      // announced.
      EXPECT_EQ(Services.RecordChanges, 0);
    } else {
      EXPECT_THAT(player().ChestItems, IsEmpty());
      // 10 crowns plus 75, half of the weapon's power of 150.
      EXPECT_EQ(player().Crowns, 85);
    }
  }
}

TEST_F(ChestTest, SellingEquippedGearPaysTellsRefreshesAndReloadsTheGearScreen) {
  player().TutorialStep = 3;
  player().Crowns = 200;
  // The gear screen is loaded again only if it is the active one, and the chest panel refreshed
  // only if its canvas is enabled. Both are set here; the next test leaves both out and expects
  // neither.
  Services.ActiveScreen = "Player";
  Services.EnabledCanvases = {Canvas::ChestCanvas};
  Hold(testing::WoodBase(), 5);
  Hold(testing::LightArmor(), 1, 150).IsEquipped = true;

  Chest::SellItem(Session(), &player().ChestItems[1]);

  EXPECT_EQ(player().Crowns, 275);
  EXPECT_EQ(ChestIds(), (std::vector<int32_t>{101}));
  // The achievement is told the 75 crowns gained and not the new total of 275.
  EXPECT_THAT(Achievements.Reports, ElementsAre("Crowns 75"));
  ASSERT_EQ(Services.InfoPanels.size(), 1u);
  const InfoPanelRequest& shown = Services.InfoPanels[0];
  EXPECT_EQ(shown.Text, "[YouSold] [LightArmor]!\n\n(+75 [Crowns])");
  EXPECT_FALSE(shown.Item);
  EXPECT_FALSE(shown.ButtonAction);
  // One sale announces one change of the record, though both the chest and the crowns have
  // changed.
  EXPECT_EQ(Services.RecordChanges, 1);
  EXPECT_GE(Services.HeaderRefreshes, 1);
  EXPECT_EQ(Services.ChestPanelRefreshes, 1) << "the open chest is rebuilt as it is shown";
  EXPECT_THAT(Services.LoadedScenes, ElementsAre("Player"));
}

// A sale takes a single unit, so the stack goes from 5 to 4 and pays 2 crowns for tier 2.
TEST_F(ChestTest, SellingOneUnitOfAStackOnTheWorldScreenWithTheChestClosed) {
  player().TutorialStep = 3;
  Hold(testing::WoodBase(2), 5);

  Chest::SellItem(Session(), &player().ChestItems[0]);

  EXPECT_EQ(player().ChestItems[0].Nb, 4);
  EXPECT_EQ(player().Crowns, 2);
  EXPECT_THAT(Services.Messages(), ElementsAre("[YouSold] [WoodResource]!\n\n(+2 [Crowns])"));
  EXPECT_EQ(Services.ChestPanelRefreshes, 0);
  EXPECT_THAT(Services.LoadedScenes, IsEmpty());
}

TEST_F(ChestTest, AOneCrownSaleNamesTheCrownInTheSingular) {
  player().TutorialStep = 3;
  Hold(testing::WoodBase(1), 1);

  Chest::SellItem(Session(), &player().ChestItems[0]);

  EXPECT_EQ(player().Crowns, 1);
  EXPECT_THAT(Services.Messages(), ElementsAre("[YouSold] [WoodResource]!\n\n(+1 [Crown])"));
}

TEST_F(ChestTest, AnEntryNoLongerInTheChestSellsNothing) {
  // The tutorial is past, so a sale is not refused on its account before the entry is looked for.
  player().TutorialStep = 3;
  Hold(testing::LightArmor(), 1, 150);
  // A copy stands for an entry that has gone: its address is not in the chest. The sale pays
  // nothing, shows no panel and leaves one line in the error log.
  ItemData gone = player().ChestItems[0];

  Chest::SellItem(Session(), &gone);

  EXPECT_EQ(player().Crowns, 0);
  EXPECT_EQ(player().ChestItems.size(), 1u);
  EXPECT_THAT(Services.InfoPanels, IsEmpty());
  EXPECT_EQ(engine::ErrorLog::TakeRecent().size(), 1u);
}

}  // namespace
}  // namespace game
