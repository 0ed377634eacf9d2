/*
 * Checks the numbers a dungeon is judged by: its duration, the power it asks for, and what a piece
 * of gear gains or loses in it. Tests change fields of dungeon() or of a worn entry in place and
 * ask again, with no step between. The later tests add the single corrections up into the player's
 * power and set that against the minimum for the chance label. The last one redraws the rules.
 */
#include <gtest/gtest.h>

#include "tests/game/dungeons/dungeon_test.h"

namespace game::testing {
namespace {

using Rules = DungeonTest;

TEST_F(Rules, DurationsGrowByLevelAndFloor) {
  struct Case {
    int32_t Floor, Level, Seconds;
  };
  // A level adds 18 seconds and a floor 360: floor 3 level 4 is 2178 + 2 x 360 + 3 x 18 = 2952.
  for (const Case& c : {Case{1, 1, 2178}, Case{1, 6, 2268}, Case{2, 1, 2538}, Case{3, 4, 2952}}) {
    dungeon().Floor = c.Floor;
    dungeon().Level = c.Level;
    EXPECT_EQ(GlobalDatas::GetSecondsForDungeon(dungeon()), c.Seconds) << "floor " << c.Floor << " level " << c.Level;
  }
  dungeon().Floor = std::numeric_limits<int32_t>::max();  // a damaged record must not overflow
  EXPECT_EQ(GlobalDatas::GetSecondsForDungeon(dungeon()), std::numeric_limits<int32_t>::max());
}

TEST_F(Rules, MinimumPowerIsFiveUntilTheFirstVictory) {
  dungeon().Floor = 3;
  dungeon().Level = 6;
  EXPECT_EQ(DungeonManager::GetMinPowerForDungeon(Session(), dungeon()), 5);
  player().NbDungeonVictories = 1;
  struct Case {
    int32_t Floor, Level, Power;
  };
  // 100 a level and 600 a floor passed, with 100 more on level 6: floor 2 level 6 is 600 + 600 +
  // 100 = 1300. Floor 1 level 6 and floor 2 level 1 therefore ask for the same 700.
  for (const Case& c : {Case{1, 1, 100}, Case{1, 5, 500}, Case{1, 6, 700}, Case{2, 1, 700}, Case{2, 6, 1300},
                        Case{3, 4, 1600}, Case{3, 6, 1900}}) {
    dungeon().Floor = c.Floor;
    dungeon().Level = c.Level;
    EXPECT_EQ(DungeonManager::GetMinPowerForDungeon(Session(), dungeon()), c.Power)
        << "floor " << c.Floor << " level " << c.Level;
  }
}

TEST_F(Rules, EnchantmentShareIsTakenUp) {
  struct Case {
    int32_t Level, Power, Bonus;
  };
  // A tenth of the power per level, rounded up: 3 x 10.1 = 30.3 gives 31, while exact shares such
  // as 25 and 60 must not gain one.
  for (const Case& c : {Case{1, 250, 25}, Case{3, 101, 31}, Case{2, 300, 60}, Case{1, 1, 1}, Case{0, 300, 0}}) {
    ItemData entry(LightArmor(), 1, c.Power, Elements::Fire, c.Level);
    EXPECT_EQ(DungeonManager::GetPowerBonusByEnchantLevel(entry), c.Bonus) << c.Level << " on " << c.Power;
  }
}

TEST_F(Rules, ElementCorrectionFollowsWhatBeatsWhat) {
  const ItemData& armour = Wear(HeavyArmor(), 300, Elements::Fire, 2);
  struct Case {
    Elements Dungeon;
    int32_t Correction;
  };
  // Fire gains against Ice and loses against Earth by the same level 2 share of 300, which is 60.
  for (const Case& c : {Case{Elements::Ice, 60}, Case{Elements::Earth, -60}, Case{Elements::Lightning, 0},
                        Case{Elements::Fire, 0}}) {
    dungeon().Element = c.Dungeon;
    EXPECT_EQ(DungeonManager::GetPowerElementBonusForItem(dungeon(), armour), c.Correction) << EnumName(c.Dungeon);
  }
  const ItemData& plain = Wear(LightHelmet(), 200);
  EXPECT_EQ(DungeonManager::GetPowerElementBonusForItem(dungeon(), plain), 0);
}

TEST_F(Rules, DefenceCorrectionRoundsHalvesToEven) {
  const Item medium = MakeItem(450, "T2_MEDIUM_ARMOR", ItemTypes::Armor, ItemSubtypes::Medium, 2, false);
  struct Case {
    Item Piece;
    ItemSubtypes Attack;
    int32_t Correction;
  };
  // Medium armour gets the same correction against both attacks, 12 from 12.5. A weapon gets none,
  // and heavy armour gets none against Mineral, which is neither Light nor Heavy.
  for (const Case& c : {Case{HeavyArmor(), ItemSubtypes::Heavy, 25}, Case{HeavyArmor(), ItemSubtypes::Light, -25},
                        Case{LightArmor(), ItemSubtypes::Light, 2}, Case{LightArmor(), ItemSubtypes::Heavy, -25},
                        Case{medium, ItemSubtypes::Heavy, 12}, Case{medium, ItemSubtypes::Light, 12},
                        Case{OneHandWeapon(), ItemSubtypes::Heavy, 0}, Case{HeavyArmor(), ItemSubtypes::Mineral, 0}}) {
    dungeon().AttackType = c.Attack;
    ItemData entry(c.Piece, 1, 250, std::nullopt, 0);
    EXPECT_EQ(DungeonManager::GetPowerDefenseBonusForItem(dungeon(), entry), c.Correction)
        << c.Piece.Name << " against " << EnumName(c.Attack);
  }
}

TEST_F(Rules, ForbiddenPiecesCountInTheShownDefenceButNotInThePower) {
  Achievements.Power = 40;
  dungeon().Element = Elements::Ice;
  dungeon().AttackType = ItemSubtypes::Heavy;
  dungeon().ArmorTypeForbidded = ArmorTypes::HeavyArmor;
  Wear(HeavyArmor(), 250, Elements::Fire, 1);  // forbidden: -250, no element bonus
  Wear(OneHandWeapon(), 300, Elements::Fire, 1);  // +30 from Fire in an Ice dungeon
  Wear(WoodTool(), 0).Durability = 7;         // tools never count
  // 250 + 300 worn plus the 40 from the achievements; the tool's 7 uses add nothing.
  EXPECT_EQ(PlayerData::GetTotalPowerEquiped(Session()), 590);
  EXPECT_EQ(DungeonManager::GetPlayerPowerForDungeon(Session(), dungeon()), 590 - 250 + 30);
  EXPECT_EQ(DungeonManager::GetTotalPowerDefenseBonus(Session(), dungeon()), 25);
  // The forbidden armour would have brought 25 here; what counts is the weapon's tenth of 300.
  EXPECT_EQ(DungeonManager::GetTotalPowerElementBonus(Session(), dungeon()), 30);
  EXPECT_EQ(DungeonManager::GetPowerForbidden(Session(), "HeavyArmor", std::nullopt), 250);
  // The name passed in decides, not the dungeon's rule: the weapon is not forbidden, yet its 300
  // is returned.
  EXPECT_EQ(DungeonManager::GetPowerForbidden(Session(), std::nullopt, "OneHandWeapon"), 300);
  EXPECT_EQ(DungeonManager::GetPowerForbidden(Session(), "HeavyHelmet", std::nullopt), 0);
  EXPECT_EQ(DungeonManager::GetPowerForbidden(Session(), std::nullopt, std::nullopt), 0);
}

TEST_F(Rules, ChanceLabelThresholds) {
  player().NbDungeonVictories = 1;  // floor 1 level 1 asks for 100
  // Keeps defence corrections out, so the weapon's power can be set against the 100 directly. The
  // band from 70 to 130 is Normal at both ends.
  dungeon().AttackType = ItemSubtypes::Mineral;
  ItemData& weapon = Wear(OneHandWeapon(), 0);
  struct Case {
    int32_t Power;
    const char* Label;
    Color Colour;
  };
  for (const Case& c : {Case{70, "[Normal]", DungeonManager::White}, Case{130, "[Normal]", DungeonManager::White},
                        Case{69, "[Low]", DungeonManager::Red}, Case{131, "[High]", DungeonManager::Green}}) {
    weapon.Power = c.Power;
    // This call also writes the label into the session, so it has to come before the next check.
    EXPECT_EQ(DungeonManager::GetChanceOfSuccess(Session(), dungeon()), c.Colour) << c.Power;
    EXPECT_EQ(Session().ChanceOfSuccess, c.Label) << c.Power;
  }
}

TEST_F(Rules, ResetDrawsEveryRuleAndKeepsTheClimb) {
  dungeon().Floor = 3;
  dungeon().BestFloor = 4;
  dungeon().Level = 2;
  // A value the reset does not draw: it would turn up in attacks if the type were left as it was.
  dungeon().AttackType = ItemSubtypes::Mineral;
  std::set<ArmorTypes> armours;
  std::set<ItemSubtypes> attacks;
  for (int i = 0; i < 300; ++i) {
    DungeonManager::ResetDungeonRules(dungeon());
    armours.insert(dungeon().ArmorTypeForbidded);
    attacks.insert(dungeon().AttackType);
  }
  EXPECT_EQ(armours.size(), 15u);
  EXPECT_EQ(attacks, (std::set<ItemSubtypes>{ItemSubtypes::Light, ItemSubtypes::Heavy}));
  EXPECT_EQ(dungeon().Floor, 3);
  EXPECT_EQ(dungeon().BestFloor, 4);
  EXPECT_EQ(dungeon().Level, 2);
  EXPECT_EQ(dungeon().Element, Elements::Fire);
}

}  // namespace
}  // namespace game::testing
