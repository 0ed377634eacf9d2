/*
 * Checks which chest pieces are worn after a toggle and the power figures that follow from them.
 * The toggling tests fill the chest through the fixture, call ToggleEquipItem on an entry picked
 * by index, then read the worn flags, the best power or what the recording services collected. The
 * player record, Services and Achievements live on between the cases of one loop, so a loop first
 * resets whatever its expectations count. The crafting tests set a tier and experience instead and
 * ask ItemDataPower for the range or a drawn power, and a last table pins the element pairs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/progression/chest.h"
#include "game/progression/item_data_power.h"
#include "game/progression/player_data.h"
#include "game/records/enum_names.h"
#include "tests/game/progression/progression_test.h"
#include "tests/game/support/test_items.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ProgressionTest;

using Canvas = GameServices::Canvas;

class EquipmentTest : public ProgressionTest {
 protected:
  // Tier 6 in each specialization keeps the tier check from refusing a piece, so a test about
  // tiers has to lower the one it needs. Experience is zeroed because it feeds the power range.
  void SetUp() override {
    ProgressionTest::SetUp();
    for (SpecializationTypes type : EnumMembers<SpecializationTypes>()) {
      player().SpecializationsTier.Set(type, 6);
      player().SpecializationsXp.Set(type, 0);
    }
  }
  // Appends straight to the record, so the piece is worn or not exactly as asked and no equipping
  // rule runs. Pieces keep the order of the calls, and the tests find them again by index.
  ItemData& Hold(const Item& item, int32_t power, bool equipped = false) {
    ItemData& entry = player().ChestItems.emplace_back(item, 1, power, std::nullopt, 0);
    entry.IsEquipped = equipped;
    return entry;
  }
  // Flags come in chest order, so a single comparison shows both the piece taken off and the ones
  // left alone.
  std::vector<bool> EquippedFlags() {
    std::vector<bool> flags;
    for (const ItemData& e : player().ChestItems) flags.push_back(e.IsEquipped);
    return flags;
  }
};

TEST_F(EquipmentTest, OnePiecePerKindOfItem) {
  const struct {
    const char* Name;
    Item Equipped;
    std::vector<bool> Expected;  // light armour, helmet, tool, the new piece
  } cases[] = {
      {"a heavy armour takes the place of the light one", testing::HeavyArmor(), {false, true, true, true}},
      {"another helmet takes the place of the helmet", testing::LightHelmet(3), {true, false, true, true}},
      {"a weapon takes nothing off", testing::OneHandWeapon(), {true, true, true, true}},
      {"a tool takes the tool off", testing::WoodTool(3), {true, true, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The chest must start empty, or index 3 below would no longer be the piece under test.
    player().ChestItems.clear();
    Hold(testing::LightArmor(), 150, true);
    Hold(testing::LightHelmet(), 120, true);
    Hold(testing::WoodTool(), 0, true);
    // Held unworn, so the toggle puts it on. Its own flag ends true in each row, and the first
    // three flags tell what had to make room.
    Hold(c.Equipped, 160);

    PlayerData::ToggleEquipItem(Session(), player().ChestItems[3]);

    EXPECT_EQ(EquippedFlags(), c.Expected);
  }
}

TEST_F(EquipmentTest, EquippingClosesThePanelReportsTheTutorialAndRaisesTheBestPower) {
  player().MaxPowerReached = 100;
  // Without achievement power the total is the weapon's 180 alone, which beats the earlier best of
  // 100.
  Achievements.Power = 0;
  Hold(testing::OneHandWeapon(), 180);

  PlayerData::ToggleEquipItem(Session(), player().ChestItems[0]);

  EXPECT_TRUE(player().ChestItems[0].IsEquipped);
  EXPECT_THAT(Services.HiddenCanvases, ElementsAre(Canvas::InfoPanelCanvas));
  EXPECT_THAT(Services.QuestSteps, ElementsAre(5));
  EXPECT_EQ(PlayerData::GetTotalPowerEquiped(Session()), 180);
  EXPECT_EQ(player().MaxPowerReached, 180);
  EXPECT_EQ(Services.RecordChanges, 0);  // the periodic save carries the change
}

// The best power is a high mark: the total falls from 180 to 0 here while MaxPowerReached stays at
// 180. Taking a piece off also reports no quest step, unlike putting one on.
TEST_F(EquipmentTest, UnequippingClosesThePanelAndKeepsTheBestPower) {
  player().MaxPowerReached = 180;
  Hold(testing::OneHandWeapon(), 180, true);

  PlayerData::ToggleEquipItem(Session(), player().ChestItems[0]);

  EXPECT_FALSE(player().ChestItems[0].IsEquipped);
  EXPECT_THAT(Services.HiddenCanvases, ElementsAre(Canvas::InfoPanelCanvas));
  EXPECT_THAT(Services.QuestSteps, IsEmpty());
  EXPECT_EQ(PlayerData::GetTotalPowerEquiped(Session()), 0);
  EXPECT_EQ(player().MaxPowerReached, 180);
}

TEST_F(EquipmentTest, APieceAboveThePlayersTierIsRefusedButTheViewsStillRefresh) {
  const struct {
    int32_t PlayerTier;
    // The boots are tier 3: player tier 2 is refused, and an equal tier is already enough.
    bool ExpectedEquipped;
  } cases[] = {{2, false}, {3, true}, {4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.PlayerTier);
    player().ChestItems.clear();
    Services = {};
    // An enabled chest canvas and a named active screen give the refresh something to act on: one
    // panel rebuild and a reload of "Dungeon". Both are expected after a refusal too.
    Services.EnabledCanvases = {Canvas::ChestCanvas};
    Services.ActiveScreen = "Dungeon";
    player().SpecializationsTier.Set(SpecializationTypes::HeavyBoots, c.PlayerTier);
    Hold(testing::HeavyBoots(3), 250);

    PlayerData::ToggleEquipItem(Session(), player().ChestItems[0]);

    EXPECT_EQ(player().ChestItems[0].IsEquipped, c.ExpectedEquipped);
    EXPECT_EQ(Services.Messages(),
              c.ExpectedEquipped ? std::vector<std::string>{} : std::vector<std::string>{"[CantEquip]"});
    EXPECT_EQ(Services.ChestPanelRefreshes, 1) << "the open chest is rebuilt as it is shown";
    EXPECT_THAT(Services.LoadedScenes, ElementsAre("Dungeon"));
  }
}

TEST_F(EquipmentTest, DuringADungeonRunNothingIsEquippedOrTakenOff) {
  const struct {
    const char* Name;
    // Any start other than -1 in this table locks the gear, 0 included, so a finished run still
    // counts until its result is taken.
    int32_t DungeonStart;
    bool Locked;
  } cases[] = {
      {"run under way", 1000, true},
      {"run finished and waiting for its result", 0, true},
      {"no run", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // StandInCityWithDungeon appends a dungeon, so without a new record the runs of earlier cases
    // would pile up for the same element.
    Session().Record() = Player{};
    Services = {};
    Services.EnabledCanvases = {Canvas::ChestCanvas};
    StandInCityWithDungeon(Elements::Ice, c.DungeonStart);
    // The tool starts worn, so a toggle that goes through takes it off. That is why the flag
    // expected at the end equals Locked.
    Hold(testing::WoodTool(1), 0, true);

    PlayerData::ToggleEquipItem(Session(), player().ChestItems[0]);

    EXPECT_EQ(player().ChestItems[0].IsEquipped, c.Locked);
    // A pending run stops the toggle before the panel is closed or the chest rebuilt, whereas a
    // refusal for tier still refreshes the views.
    if (c.Locked) {
      EXPECT_THAT(Services.Messages(), ElementsAre("[DungeonPending]"));
      EXPECT_EQ(Services.ChestPanelRefreshes, 0);
      EXPECT_THAT(Services.HiddenCanvases, IsEmpty());
    }
  }
}

TEST_F(EquipmentTest, TheDungeonOfAnotherCityDoesNotLockTheGear) {
  StandInCityWithDungeon(Elements::Fire, -1);
  // This run is under way but belongs to Earth, while the token stands on a Fire city whose own
  // dungeon has no run.
  Dungeon running;
  running.Element = Elements::Earth;
  running.StartTimestamp = 1000;
  player().Dungeons.push_back(running);
  // Comparing addresses shows that the result points into the record's own list and is not a copy.
  EXPECT_EQ(PlayerData::GetCurrentDungeon(Session()), &player().Dungeons[0]);
  EXPECT_FALSE(PlayerData::IsDungeonPending(Session()));

  // With no current city there is no dungeon to find, and the pending check answers false instead
  // of failing.
  player().CurrentCity.reset();
  EXPECT_EQ(PlayerData::GetCurrentDungeon(Session()), nullptr);
  EXPECT_FALSE(PlayerData::IsDungeonPending(Session()));
}

TEST_F(EquipmentTest, TotalPowerIsTheWornPiecesWithoutToolsPlusTheAchievementPower) {
  const struct {
    const char* Name;
    int32_t AchievementPower;
    std::vector<std::pair<Item, bool>> Pieces;  // item of power 100, worn or not
    // With three worn pieces of 100 and 10 from achievements the total is 310. A worn tool of
    // power 100 still adds 0.
    int32_t Expected;
  } cases[] = {
      {"nothing worn, no achievement", 0, {}, 0},
      {"nothing worn: the achievements alone", 35, {{testing::LightArmor(), false}}, 35},
      {"a tool adds nothing", 0, {{testing::WoodTool(), true}}, 0},
      {"armour, helmet and weapon",
       10,
       {{testing::LightArmor(), true}, {testing::LightHelmet(), true}, {testing::OneHandWeapon(), true}},
       310},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    player().ChestItems.clear();
    Achievements.Power = c.AchievementPower;
    for (const auto& [item, worn] : c.Pieces) Hold(item, 100, worn);
    EXPECT_EQ(PlayerData::GetTotalPowerEquiped(Session()), c.Expected);
  }
}

TEST_F(EquipmentTest, TheAchievementPowerCountsTowardTheBestPowerWhenEquipping) {
  Achievements.Power = 25;
  Hold(testing::LightArmor(), 150);
  PlayerData::ToggleEquipItem(Session(), player().ChestItems[0]);
  EXPECT_EQ(player().MaxPowerReached, 175);
}

// --- Power range of a crafted piece ---------------------------------------------------------------------------

TEST_F(EquipmentTest, ThePowerRangeOfACraftedPiece) {
  // A piece of tier t ranges from (t - 1) * 100 to t * 100. The minimum moves up by the share of
  // the experience need reached, and the maximum is 5% above it, held to the ceiling. At tier 2
  // with 300 of 600, the minimum is 100 + 50 = 150 and the maximum 157.5, rounded to 158. The need
  // is that of the piece's tier: a tier 1 player with 90 gets 90 / 600, so 115, and 120.75 rounds
  // to 121. At tier 4, 398 plus 5% would be 417.9 and stops at 400.
  const struct {
    const char* Name;
    int32_t ItemTier;
    int32_t PlayerTier;
    int32_t Xp;
    int32_t ExpectedMin;
    int32_t ExpectedMax;
  } cases[] = {
      {"tier 1 is always 100", 1, 1, 90, 100, 100},
      {"tier 1 for a player far above it", 1, 6, 0, 100, 100},
      {"a player above the piece's tier makes it at full power", 2, 3, 0, 200, 200},
      {"half the need: 157.5 rounds to the even 158", 2, 2, 300, 150, 158},
      {"no experience yet", 2, 2, 0, 100, 105},
      {"a player below the piece's tier: 90 / 600 of the way", 2, 1, 90, 115, 121},
      {"experience past the need stays under the ceiling", 3, 3, 5000, 300, 300},
      {"the maximum never passes the ceiling", 4, 4, 2350, 398, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const Item piece = testing::LightArmor(c.ItemTier);
    player().SpecializationsTier.Set(SpecializationTypes::LightArmor, c.PlayerTier);
    player().SpecializationsXp.Set(SpecializationTypes::LightArmor, c.Xp);
    EXPECT_EQ(ItemDataPower::GetItemPowerMin(Session(), piece), c.ExpectedMin);
    EXPECT_EQ(ItemDataPower::GetItemPowerMax(Session(), piece), c.ExpectedMax);
  }
}

TEST_F(EquipmentTest, AMadePieceOfGearGetsAPowerInItsRangeAndAnythingElseNone) {
  player().SpecializationsTier.Set(SpecializationTypes::OneHandWeapon, 2);
  player().SpecializationsXp.Set(SpecializationTypes::OneHandWeapon, 0);
  bool sawLowest = false, sawHighest = false;
  // Tier 2 without experience gives 100 to 105. If the six values are equally likely, 200 draws
  // miss one given end with a chance of (5/6)^200, so the check on both ends does not fail by bad
  // luck in practice.
  for (int draw = 0; draw < 200; ++draw) {
    const int32_t power = ItemDataPower::DrawMadePower(Session(), testing::OneHandWeapon(2));
    ASSERT_GE(power, 100);
    ASSERT_LE(power, 105);
    sawLowest |= power == 100;
    sawHighest |= power == 105;
  }
  EXPECT_TRUE(sawLowest && sawHighest) << "both ends of the range can come out";
  // SetUp left HeavyBoots at tier 6, above the piece's 3, so minimum and maximum are both 300 and
  // one draw settles it.
  EXPECT_EQ(ItemDataPower::DrawMadePower(Session(), testing::HeavyBoots(3)), 300)
      << "a player above the tier: full power";
  for (const Item& other : {testing::WoodBase(), testing::FireSeed(), testing::WoodTool()}) {
    SCOPED_TRACE(other.Name);
    EXPECT_EQ(ItemDataPower::DrawMadePower(Session(), other), 0);
  }
}

// The pairs form one ring, Fire, Ice, Lightning, Earth and back to Fire, where Strong is the next
// element and Weak the one before. A changed pair therefore needs its mirror changed too: Fire is
// strong against Ice, so Ice lists Fire as Weak.
TEST_F(EquipmentTest, StrongAndWeakElements) {
  const struct {
    Elements Element;
    Elements Weak;
    Elements Strong;
  } cases[] = {
      {Elements::Fire, Elements::Earth, Elements::Ice},      {Elements::Ice, Elements::Fire, Elements::Lightning},
      {Elements::Lightning, Elements::Ice, Elements::Earth}, {Elements::Earth, Elements::Lightning, Elements::Fire},
      {Elements::None, Elements::None, Elements::None},
  };
  for (const auto& c : cases) {
    // The result holds Weak first, then Strong. The extra parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    EXPECT_EQ(ItemDataPower::GetStronWeakElements(c.Element), (std::array{c.Weak, c.Strong})) << EnumName(c.Element);
  }
}

}  // namespace
}  // namespace game
