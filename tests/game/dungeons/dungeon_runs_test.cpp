/*
 * Follows a dungeon run from its start through the countdown to its result and loot, then the
 * steps between levels. ExploreDungeon starts a run, CheckRunEnd ends it once the time is up, and
 * GetDungeonResult pays it out once. The dungeon's StartTimestamp carries this state: a time while
 * the run goes on, 0 while a result waits, -1 after it is taken. The tests move the clock
 * themselves and fix random draws with NextDrawsAre, listed in the order the code makes them.
 */
#include <gtest/gtest.h>

#include "game/progression/player_data.h"
#include "tests/game/dungeons/dungeon_test.h"

namespace game::testing {
namespace {

using Runs = DungeonTest;

int32_t Units(const Player& player, const std::string& name) {
  int32_t units = 0;
  for (const ItemData& entry : player.ChestItems)
    if (entry.Item.Name == name) units += entry.Nb;
  return units;
}

// --- Starting a run

TEST_F(Runs, ExploreRefusesInOrderAndChangesNothing) {
  struct Case {
    std::function<void(Player&)> Break;
    const char* Key;
  };
  // In the order ExploreDungeon checks them; the loop below relies on it.
  const std::vector<Case> cases = {
      {[](Player& p) { p.TutorialStep = 11; }, "[TutorialNeeded]"},
      {[](Player& p) { p.NbChestSlotsUnlocked = 0; }, "[FullChest]"},
      {[](Player& p) { p.DungeonPoints = 0; }, "[NoDungeonPoint]"},
      {[](Player& p) { p.ChestItems.front().IsEquipped = false; }, "[DungeonNoEquipment]"},
      {[](Player& p) { p.Dungeons.front().StartTimestamp = 5; }, "[DungeonPending]"},
  };
  for (size_t broken = 0; broken < cases.size(); ++broken) {
    SCOPED_TRACE(cases[broken].Key);
    Fresh();
    // The weapon goes on first so that it is the chest's front entry, the one the
    // [DungeonNoEquipment] case takes off.
    Wear(OneHandWeapon(), 100);
    Wear(WoodTool(), 0);  // a tool alone is no gear for a dungeon
    // Every later check fails too, so only the order decides which one speaks.
    for (size_t i = broken; i < cases.size(); ++i) cases[i].Break(player());
    // Copied after the breaks, so a difference later can come only from the refused call.
    const Player before = player();
    Services.InfoPanels.clear();
    EXPECT_FALSE(DungeonManager::ExploreDungeon(Session(), dungeon()));
    EXPECT_EQ(Services.Messages(), std::vector<std::string>{cases[broken].Key});
    EXPECT_EQ(player().DungeonPoints, before.DungeonPoints);
    EXPECT_EQ(player().Dungeons, before.Dungeons);
  }
}

TEST_F(Runs, TheLastDungeonPointStartsARun) {
  player().DungeonPoints = 1;
  Wear(LightArmor(), 100);
  ASSERT_TRUE(DungeonManager::ExploreDungeon(Session(), dungeon()));
  EXPECT_EQ(player().DungeonPoints, 0);
  EXPECT_EQ(dungeon().StartTimestamp, Utils::GetTimestamp());
  EXPECT_EQ(Services.RecordChanges, 1);  // the spent point goes with the frame's save, with the run's start
  EXPECT_TRUE(Services.QuestSteps.empty());
}

TEST_F(Runs, RunEndsAsItsCountdownShowsZero) {
  Wear(LightArmor(), 100);
  ASSERT_TRUE(DungeonManager::ExploreDungeon(Session(), dungeon()));
  Clock.Advance(GlobalDatas::GetSecondsForDungeon(dungeon()) - 1);
  // True means the run still goes on. The call is also what ends it: the one below returns false
  // and leaves StartTimestamp at 0, so the result can be fetched.
  EXPECT_TRUE(DungeonManager::CheckRunEnd(dungeon()));
  EXPECT_EQ(DungeonManager::GetRemainingSeconds(dungeon()), 1) << "the last second still counts down";
  Clock.Advance(1);
  EXPECT_EQ(DungeonManager::GetRemainingSeconds(dungeon()), 0);
  EXPECT_FALSE(DungeonManager::CheckRunEnd(dungeon())) << "no second shows \"0 left\" while the run goes on";
  EXPECT_EQ(dungeon().StartTimestamp, 0);
}

TEST_F(Runs, TheTutorialRunLastsThirtySecondsOnce) {
  // The tutorial marks its reward as waiting when the step it asked for is done.
  struct TutorialServices : RecordingGameServices {
    void ValidQuestStep(QuestStep step) override {
      RecordingGameServices::ValidQuestStep(step);
      // Sets the reward only when the step reported is the one the player is on, so an unrelated
      // step leaves the flag alone.
      if (Record->TutorialStep == StepNumber(step)) Record->TutorialReward = true;
    }
    Player* Record = nullptr;
  } tutorial;
  // Must be set before the run starts: ValidQuestStep reads the player through this pointer.
  tutorial.Record = &player();
  Session().UseServices(&tutorial);
  player().TutorialStep = 12;
  Wear(LightArmor(), 100);

  ASSERT_TRUE(DungeonManager::ExploreDungeon(Session(), dungeon()));
  EXPECT_EQ(tutorial.QuestSteps, std::vector<int32_t>{12});
  EXPECT_EQ(DungeonManager::GetRemainingSeconds(dungeon()), 30);
  Clock.Advance(29);
  EXPECT_TRUE(DungeonManager::CheckRunEnd(dungeon()));
  Clock.Advance(1);
  EXPECT_FALSE(DungeonManager::CheckRunEnd(dungeon())) << "the thirty-second run ends at 30 s";
  ASSERT_TRUE(DungeonManager::GetDungeonResult(Session(), dungeon()));

  // The book has not been opened yet: the next run is a real one.
  ASSERT_TRUE(DungeonManager::ExploreDungeon(Session(), dungeon()));
  // The short run is given once, even while its reward still waits to be taken.
  EXPECT_EQ(DungeonManager::GetRemainingSeconds(dungeon()), GlobalDatas::GetSecondsForDungeon(dungeon()));
  // The local tutorial is about to go out of scope, so the session must be given the fixture's
  // services back.
  Session().UseServices(&Services);
}

TEST_F(Runs, ARunsBarSpansTheTutorialsThirtySecondsOnlyForTheTutorialsOwnRun) {
  // The record as the game leaves it while a run is under way, and what the run's bar counts it out of.
  struct Case {
    const char* Situation;
    int32_t TutorialStep;
    int32_t PointsUsed;
    int32_t Victories;
    int32_t SecondsLeft;
    bool Tutorials;
  };
  // The runs that count as the tutorial's have one point used, no victory and at most 30 seconds
  // left; 30 is in and 31 is out. The step may be 12 or 13, because taking the reward moves the
  // quest on while the run lasts.
  for (const Case& c : {Case{"the tutorial's run, its quest's reward waiting", 12, 1, 0, 30, true},
                        Case{"the tutorial's run, its quest's reward taken", 13, 1, 0, 12, true},
                        Case{"another dungeon's run started while the tutorial's went on", 12, 2, 0, 25, false},
                        Case{"a later run in its last seconds", 13, 2, 1, 20, false},
                        Case{"a first run with more time left than the tutorial's ever has", 13, 1, 0, 31, false}}) {
    SCOPED_TRACE(c.Situation);
    player().TutorialStep = c.TutorialStep;
    player().NbDungeonPointsUsed = c.PointsUsed;
    player().NbDungeonVictories = c.Victories;
    const int32_t levelSeconds = GlobalDatas::GetSecondsForDungeon(dungeon());
    // Sets the start back so that just SecondsLeft remain. With 2178 seconds for floor 1 level 1
    // and 30 left, the start lies 2148 seconds in the past. A long run near its end has the same
    // kind of record, so the time left alone cannot tell the two apart.
    dungeon().StartTimestamp = Utils::GetTimestamp() - levelSeconds + c.SecondsLeft;
    ASSERT_EQ(DungeonManager::GetRemainingSeconds(dungeon()), c.SecondsLeft);
    EXPECT_EQ(DungeonManager::GetRunSeconds(Session(), dungeon()), c.Tutorials ? DungeonManager::TutorialRunSeconds : levelSeconds);
  }
}

// --- Outcome

TEST_F(Runs, OutcomeByPowerDrawAndFirstVictory) {
  struct Case {
    bool FirstVictory;
    int32_t PowerAboveMinimum;
    int32_t Draw;
    bool Victory;
  };
  // A draw of 0 turns round the outcome the power gives: enough power loses, too little wins. The
  // exception is a player without a victory who has enough power; that run is won with a draw of 0
  // as well.
  for (const Case& c : {Case{true, 0, 0, true}, Case{true, 0, 1, true}, Case{true, -1, 0, true},
                        Case{true, -1, 1, false}, Case{false, 0, 0, false}, Case{false, 0, 1, true},
                        Case{false, -1, 0, true}, Case{false, -1, 1, false}}) {
    SCOPED_TRACE(::testing::Message() << "first " << c.FirstVictory << " power " << c.PowerAboveMinimum << " draw "
                                    << c.Draw);
    Fresh();
    player().NbDungeonVictories = c.FirstVictory ? 0 : 1;
    // The minimum depends on the victories set just before, 5 without one and 100 after the first
    // on floor 1 level 1, so the order matters. One below is 4 or 99.
    Wear(OneHandWeapon(), DungeonManager::GetMinPowerForDungeon(Session(), dungeon()) + c.PowerAboveMinimum);
    RunToTheEnd();
    NextDrawsAre({{0, 10, Is(c.Draw)}});
    const std::optional<DungeonResult> result = DungeonManager::GetDungeonResult(Session(), dungeon());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->IsVictory, c.Victory);
    EXPECT_EQ(result->Title, c.Victory ? "[Victory]!" : "[Defeat]...");
    EXPECT_EQ(dungeon().StartTimestamp, -1);
  }
}

TEST_F(Runs, VictoryOnTheBestBossLevelOpensTheNextFloor) {
  player().NbDungeonVictories = 0;  // the first winnable run is always won, with a token
  // Opening a new floor takes a win on the best floor at its best level, and level 6 is a floor's
  // last.
  dungeon().Level = dungeon().BestLevel = 6;
  // Just the minimum of 5 asked before a first victory.
  Wear(OneHandWeapon(), 5);
  RunToTheEnd();
  const int32_t crownsBefore = player().Crowns;
  const std::optional<DungeonResult> result = DungeonManager::GetDungeonResult(Session(), dungeon());
  ASSERT_TRUE(result && result->IsVictory);
  EXPECT_EQ(result->Text, "[DungeonVictory]");

  std::vector<std::string> templates;
  for (const auto& slot : result->Slots) templates.push_back(slot.Template);
  // Slots 0 to 2 are seeds, elemental resource and crowns; the checks below index them by this
  // order.
  EXPECT_EQ(templates, (std::vector<std::string>{"ItemSlot", "ItemSlot", "ItemSlotGold", "ItemSlot", "ItemSlotChest"}));
  const int32_t seeds = Units(player(), "T1_FIRE_SEED");
  EXPECT_GE(seeds, 2);
  EXPECT_LE(seeds, 4);
  EXPECT_EQ(result->Slots[0].Text, std::to_string(seeds));
  EXPECT_EQ(result->Slots[1].Text, std::to_string(Units(player(), "T1_FIRE")));
  const int32_t crowns = player().Crowns - crownsBefore;
  EXPECT_EQ(result->Slots[2].Text, std::to_string(crowns));
  EXPECT_GE(crowns, 23);  // 0.5 to 1.5 times (6 x 1 + 40)
  EXPECT_LE(crowns, 69);
  EXPECT_EQ(Units(player(), "T1_FIRE_COMPANION"), 1);

  EXPECT_EQ(player().NbChestSlotsUnlocked, 21);
  EXPECT_EQ(dungeon().Floor, 2);
  EXPECT_EQ(dungeon().Level, 1);
  EXPECT_EQ(dungeon().BestFloor, 2);
  EXPECT_EQ(dungeon().BestLevel, 1);
  EXPECT_EQ(std::count(Achievements.Reports.begin(), Achievements.Reports.end(), "Victory"), 1);
}

TEST_F(Runs, ReplayedLevelGivesLootOnly) {
  player().NbDungeonVictories = 3;
  dungeon().BestLevel = 5;
  dungeon().Level = 3;
  const Dungeon rules = dungeon();
  Wear(OneHandWeapon(), 1000);
  RunToTheEnd();
  // A draw other than 0 lets the power decide, and 1000 is above the 300 this level asks for.
  NextDrawsAre({{0, 10, Is(4)}});
  const std::optional<DungeonResult> result = DungeonManager::GetDungeonResult(Session(), dungeon());
  ASSERT_TRUE(result && result->IsVictory);
  // The extra chest place is paid for progress, and level 3 is below the best level of 5.
  for (const auto& slot : result->Slots) EXPECT_NE(slot.Template, "ItemSlotChest");
  EXPECT_EQ(player().NbChestSlotsUnlocked, 20);
  EXPECT_EQ(dungeon().Level, 3);
  EXPECT_EQ(dungeon().BestLevel, 5);
  // A replay must not redraw the dungeon's rules.
  EXPECT_EQ(dungeon().ArmorTypeForbidded, rules.ArmorTypeForbidded);
  EXPECT_EQ(std::count(Achievements.Reports.begin(), Achievements.Reports.end(), "Victory"), 0);
}

TEST_F(Runs, FloorsAboveTheCatalogueGiveItsHighestTier) {
  player().NbDungeonVictories = 0;
  // The highest tier in the catalogue is 6, so floor 7 has no items of its own.
  dungeon().Floor = dungeon().BestFloor = 7;
  Wear(OneHandWeapon(), 5);
  RunToTheEnd();
  const std::optional<DungeonResult> result = DungeonManager::GetDungeonResult(Session(), dungeon());
  ASSERT_TRUE(result && result->IsVictory);
  EXPECT_GE(Units(player(), "T6_FIRE_SEED"), 2);
  EXPECT_GE(Units(player(), "T6_FIRE"), 1);
  EXPECT_EQ(Units(player(), "T6_FIRE_COMPANION"), 1);
  for (const auto& slot : result->Slots)
    if (slot.Entry) {
      EXPECT_EQ(slot.Entry->Item.Tier, 6) << slot.Entry->Item.Name;
    }
}

TEST_F(Runs, MissingLootLeavesTheResultWaiting) {
  Session().Catalogue().Database.clear();
  Wear(OneHandWeapon(), 5);
  RunToTheEnd();
  // Taken once the run has ended, so the equality below covers the dungeon's state too: the result
  // still waits and can be asked for again. For that, the loot has to be found before the record
  // is changed.
  const Player before = player();
  EXPECT_FALSE(DungeonManager::GetDungeonResult(Session(), dungeon()));
  EXPECT_EQ(player(), before);
  EXPECT_FALSE(engine::ErrorLog::TakeRecent().empty());
}

TEST_F(Runs, AResultIsTakenOnce) {
  Wear(OneHandWeapon(), 5);
  RunToTheEnd();
  ASSERT_TRUE(DungeonManager::GetDungeonResult(Session(), dungeon()));
  const Player after = player();
  const int saves = Services.RecordChanges;
  EXPECT_FALSE(DungeonManager::GetDungeonResult(Session(), dungeon()));
  EXPECT_EQ(player(), after);
  EXPECT_EQ(Services.RecordChanges, saves);
  // A running or idle dungeon has no result either.
  ASSERT_TRUE(DungeonManager::ExploreDungeon(Session(), dungeon()));
  // This covers the running state; the second fetch above covered the state left by a taken
  // result.
  EXPECT_FALSE(DungeonManager::GetDungeonResult(Session(), dungeon()));
}

TEST_F(Runs, LootBeyondTheChestPlacesIsSaid) {
  // The worn weapon already fills the one place.
  player().NbChestSlotsUnlocked = 1;
  Wear(OneHandWeapon(), 5);
  RunToTheEnd();
  const std::optional<DungeonResult> result = DungeonManager::GetDungeonResult(Session(), dungeon());
  ASSERT_TRUE(result && result->IsVictory);
  EXPECT_EQ(result->Text, "[DungeonVictory]\n[DungeonLootOverflow]");
  EXPECT_GE(Units(player(), "T1_FIRE_SEED"), 2);  // added all the same
}

// --- Defeat

TEST_F(Runs, DefeatLossesGrowWithTheFloor) {
  player().NbDungeonVictories = 1;
  struct Case {
    int32_t Floor;
    int32_t LossDraw;  // RandomNumber(1, 100) after the outcome
    bool Loses;
  };
  // Gear is lost when the draw is at most 15 times the floor: 15 on floor 1, 90 on floor 6. Floor
  // 7 gives 105, above the highest draw of 100, so a defeat there always costs gear.
  for (const Case& c : {Case{1, 15, true}, Case{1, 16, false}, Case{6, 90, true}, Case{6, 91, false},
                        Case{7, 100, true}}) {
    SCOPED_TRACE(::testing::Message() << "floor " << c.Floor << " draw " << c.LossDraw);
    Fresh();
    player().NbDungeonVictories = 1;
    dungeon().Floor = dungeon().BestFloor = c.Floor;
    Wear(OneHandWeapon(), 1);
    RunToTheEnd();
    NextDrawsAre({{0, 10, IsNot(0)}, {1, 100, Is(c.LossDraw)}});  // below the minimum power, draw not 0: lost
    const std::optional<DungeonResult> result = DungeonManager::GetDungeonResult(Session(), dungeon());
    ASSERT_TRUE(result && !result->IsVictory);
    EXPECT_EQ(result->Text, c.Loses ? "[DungeonDefeat]" : "[DungeonDefeatWithoutEquip]");
    // The weapon is the one thing in the chest, so an empty chest means it was lost.
    EXPECT_EQ(player().ChestItems.empty(), c.Loses);
    EXPECT_EQ(std::count(Achievements.Reports.begin(), Achievements.Reports.end(), "Defeat"), 1);
  }
}

TEST_F(Runs, LostGearIsShownForInformationAndToolsCanGo) {
  player().NbDungeonVictories = 1;
  dungeon().Floor = dungeon().BestFloor = 7;  // a defeat always costs gear
  dungeon().Level = dungeon().BestLevel = 6;  // one or two picks
  Wear(WoodTool(), 0).Durability = 4;
  // ExploreDungeon refuses a player who wears just a tool, so the ended state is written directly.
  dungeon().StartTimestamp = 0;  // a run made with gear that is lost since: the tool alone is left
  // In the order they are made: outcome, loss, number of picks.
  NextDrawsAre({{0, 10, IsNot(0)}, {1, 100, Is(1)}, {1, 2, Is(2)}});  // a defeat with two picks
  const std::optional<DungeonResult> result = DungeonManager::GetDungeonResult(Session(), dungeon());
  ASSERT_TRUE(result && !result->IsVictory);
  // With one entry worn, the first pick finds too few entries and is not made; the second takes the tool.
  ASSERT_EQ(result->Slots.size(), 1u);
  EXPECT_EQ(result->Slots[0].Entry->Item.Name, "T2_WOOD_TOOL");
  EXPECT_EQ(result->Slots[0].Text, "4/10") << "a tool shows the uses it had left, not a power";
  EXPECT_TRUE(result->Slots[0].OnlyInfo);
  EXPECT_TRUE(player().ChestItems.empty());
}

TEST_F(Runs, TwoPicksCanTakeTheSamePieceTwice) {
  player().NbDungeonVictories = 1;
  dungeon().Floor = dungeon().BestFloor = 7;
  dungeon().Level = dungeon().BestLevel = 6;
  Wear(OneHandWeapon(), 120);
  Wear(LightHelmet(), 80);
  RunToTheEnd();
  // Two picks, both on the first piece worn.
  NextDrawsAre({{0, 10, IsNot(0)}, {1, 100, Is(1)}, {1, 2, Is(2)}, {0, 1, Is(0), true}, {0, 1, Is(0), true}});
  const std::optional<DungeonResult> result = DungeonManager::GetDungeonResult(Session(), dungeon());
  ASSERT_TRUE(result && !result->IsVictory);
  // Both picks are shown, though the chest loses the weapon once.
  ASSERT_EQ(result->Slots.size(), 2u);
  EXPECT_EQ(result->Slots[0].Text, "120P");
  EXPECT_EQ(result->Slots[1].Text, "120P");
  ASSERT_EQ(player().ChestItems.size(), 1u);
  EXPECT_EQ(player().ChestItems.front().Item.Name, "T2_LIGHT_HELMET");
}

// --- Stepping between levels

TEST_F(Runs, StepsReachBackUpToTheBestFloor) {
  dungeon().BestFloor = 2;
  dungeon().BestLevel = 3;
  struct Case {
    int32_t Floor, Level, StartTimestamp;
    bool Down, Up;
  };
  // A run under way blocks steps that change the floor and leaves the others open: at floor 1
  // level 6 up is closed, at floor 2 level 1 down is. The best level of 3 limits floor 2 alone; on
  // floor 1, below the best floor, the player can go on to level 6.
  for (const Case& c : {Case{1, 1, -1, false, true}, Case{1, 4, -1, true, true}, Case{1, 6, -1, true, true},
                        Case{1, 6, 100, true, false}, Case{2, 1, -1, true, true}, Case{2, 1, 100, false, true},
                        Case{2, 3, -1, true, false}, Case{1, 3, 100, true, true}}) {
    dungeon().Floor = c.Floor;
    dungeon().Level = c.Level;
    dungeon().StartTimestamp = c.StartTimestamp;
    SCOPED_TRACE(::testing::Message() << "floor " << c.Floor << " level " << c.Level << " start " << c.StartTimestamp);
    EXPECT_EQ(DungeonManager::CanStepDown(dungeon()), c.Down);
    EXPECT_EQ(DungeonManager::CanStepUp(dungeon()), c.Up);
  }

  // From floor 1 level 4 the player climbs back to the best level, one step at a time.
  dungeon().Floor = 1;
  dungeon().Level = 4;
  dungeon().StartTimestamp = -1;
  int steps = 0;
  // The bound of 20 keeps a step that makes no progress from looping forever.
  while (DungeonManager::CanStepUp(dungeon()) && steps < 20) {
    DungeonManager::StepUp(dungeon());
    ++steps;
  }
  // From 1-4 to 1-5, 1-6, 2-1, 2-2 and 2-3, where the best level stops the climb.
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(dungeon().Floor, 2);
  EXPECT_EQ(dungeon().Level, 3);
  // The three steps go from 2-3 to 2-2, 2-1 and then 1-1.
  DungeonManager::StepDown(dungeon());
  DungeonManager::StepDown(dungeon());
  DungeonManager::StepDown(dungeon());
  EXPECT_EQ(dungeon().Floor, 1);
  EXPECT_EQ(dungeon().Level, 1);  // level 1 of the floor below, not its boss level
}

}  // namespace
}  // namespace game::testing
