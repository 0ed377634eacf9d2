// The quest chain's rules: which reports count, the rewards of the quest table granted once, and the reading
// pages.
#include "game/tutorial/tutorial_quests.h"

#include <gtest/gtest.h>

#include "game/core/item_database.h"
#include "game/progression/chest.h"
#include "tests/game/progression/progression_test.h"
#include "tests/game/support/test_items.h"

namespace game::testing {
namespace {

// Plays the quest chain on a catalogue that holds every item the quest table gives as a reward.
class TutorialQuestsTest : public ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    // Entries are added in step order with ids from 900 upwards. Slots without an item name, such
    // as points, get none. The order matters: the test that removes the last entry relies on it
    // being the last item the table names.
    int32_t id = 900;
    for (int32_t step = 1; step <= TutorialQuests::NbTutorialSteps; ++step)
      for (const QuestRewardSlot& slot : TutorialQuests::RewardSlots(step))
        if (slot.ItemName)
          Session().Catalogue().Database.push_back(
              MakeItem(id++, *slot.ItemName, ItemTypes::Resource, ItemSubtypes::Wood, 1, true));
  }
  // The name must be in the catalogue, as the lookup is dereferenced unchecked. An item the chest
  // does not hold counts as 0.
  int32_t Held(const std::string& name) {
    const ItemData* entry = Chest::GetItemData(Session(), *ItemDatabase::GetItemByName(Session().Catalogue(), name));
    return entry ? entry->Nb : 0;
  }
};

// A report counts when it names the current step and that step has an action: 1, 5 and 12 do.
// Reports for an earlier or later step do not, nor do the reading pages 0, 9 and 11, nor 13, which
// lies past the last quest.
TEST_F(TutorialQuestsTest, OnlyTheCurrentActionStepCounts) {
  struct Case {
    int32_t Current;
    int32_t Reported;
    bool Counts;
  };
  for (const Case c : {Case{1, 1, true}, Case{3, 1, false}, Case{1, 3, false}, Case{12, 12, true}, Case{13, 13, false},
                       Case{0, 0, false}, Case{9, 9, false}, Case{11, 11, false}, Case{5, 5, true}}) {
    player().TutorialStep = c.Current;
    // Cleared for each case, because a reward that already waits makes ValidQuestStep refuse even
    // the right step.
    player().TutorialReward = false;
    EXPECT_EQ(TutorialQuests::ValidQuestStep(Session(), c.Reported), c.Counts)
        << c.Current << " reported " << c.Reported;
    EXPECT_EQ(player().TutorialReward, c.Counts);
    EXPECT_EQ(player().TutorialStep, c.Current) << "a report never moves the counter";
  }
}

TEST_F(TutorialQuestsTest, ARewardIsGrantedOnceAndTheCounterMovesOn) {
  player().TutorialStep = 1;
  ASSERT_TRUE(TutorialQuests::ValidQuestStep(Session(), 1));
  EXPECT_FALSE(TutorialQuests::ValidQuestStep(Session(), 1)) << "the reward already waits";
  // Claiming does three things together, checked below: it puts the items in the chest, moves the
  // counter from 1 to 2 and clears the waiting flag. The cleared flag and the new step are what a
  // second claim meets.
  const std::optional<std::vector<QuestRewardSlot>> slots = TutorialQuests::ClaimReward(Session());
  ASSERT_TRUE(slots);
  EXPECT_EQ(slots->size(), 4u);
  EXPECT_EQ((*slots)[0], (QuestRewardSlot{"ItemSlot", "T1_FIRE_SEED", "2"}));
  for (const char* seed : {"T1_FIRE_SEED", "T1_ICE_SEED", "T1_EARTH_SEED", "T1_LIGHTNING_SEED"}) EXPECT_EQ(Held(seed), 2);
  EXPECT_EQ(player().TutorialStep, 2);
  EXPECT_FALSE(player().TutorialReward);
  EXPECT_GE(Services.RecordChanges, 1) << "the granted reward is marked for the next save";

  EXPECT_FALSE(TutorialQuests::ClaimReward(Session())) << "opening the book again grants nothing";
  EXPECT_EQ(Held("T1_FIRE_SEED"), 2);
}

TEST_F(TutorialQuestsTest, ARewardTheCatalogueCannotGiveWholeStaysWaiting) {
  Session().Catalogue().Database.pop_back();  // the last reward item the quest table names
  player().TutorialStep = 7;
  // Set directly instead of through a report, so nothing before the claim can mark the record and
  // blur the check for zero changes.
  player().TutorialReward = true;
  const Player before = player();
  EXPECT_FALSE(TutorialQuests::ClaimReward(Session()));
  // Compares the whole record, so a claim that granted some items before it met the missing one
  // would show up here.
  EXPECT_EQ(player(), before);
  EXPECT_EQ(Services.RecordChanges, 0);
}

TEST_F(TutorialQuestsTest, PointAndSlotRewards) {
  struct Case {
    int32_t Step;
    int32_t ActionPoints, DungeonPoints, Crowns, ChestSlots;
  };
  for (const Case c : {Case{4, 10, 0, 0, 0}, Case{5, 0, 0, 100, 0}, Case{8, 0, 0, 0, 1}, Case{10, 0, 0, 0, 1},
                       Case{12, 16, 1, 200, 0}}) {
    // Each case starts from a new player, so the gains of one step do not run into the next. They
    // are measured as differences, which keeps the table free of the starting values.
    Session().Record() = Player{};
    player().TutorialStep = c.Step;
    const Player before = player();
    ASSERT_TRUE(TutorialQuests::ValidQuestStep(Session(), c.Step));
    ASSERT_TRUE(TutorialQuests::ClaimReward(Session()));
    EXPECT_EQ(player().ActionPoints - before.ActionPoints, c.ActionPoints) << "step " << c.Step;
    EXPECT_EQ(player().DungeonPoints - before.DungeonPoints, c.DungeonPoints) << "step " << c.Step;
    EXPECT_EQ(player().Crowns - before.Crowns, c.Crowns) << "step " << c.Step;
    EXPECT_EQ(player().NbChestSlotsUnlocked - before.NbChestSlotsUnlocked, c.ChestSlots) << "step " << c.Step;
    EXPECT_EQ(player().TutorialStep, c.Step + 1);
  }
  // The services live on across the cases, so this reads what the claims up to step 12 left. An
  // unset optional is not equal to true, so the check also fails if no claim touched the button.
  EXPECT_EQ(Services.OpenAchievementsButtonShown, true) << "the last reward opens the achievements";
  // This slot has no item name, so it is one of those SetUp leaves out of the catalogue.
  EXPECT_EQ(TutorialQuests::RewardSlots(12).back(), (QuestRewardSlot{"ItemSlotAchievement", std::nullopt, "1"}));
}

TEST_F(TutorialQuestsTest, ReadingPagesTurnWithoutAReward) {
  // The three steps that have no action: finishing them moves the counter 0 to 1, 9 to 10 and 11
  // to 12 with no claim in between.
  for (int32_t step : {0, 9, 11}) {
    player().TutorialStep = step;
    EXPECT_TRUE(TutorialQuests::FinishReading(Session())) << step;
    EXPECT_EQ(player().TutorialStep, step + 1);
    EXPECT_TRUE(TutorialQuests::RewardSlots(step).empty());
  }
  player().TutorialStep = 2;
  EXPECT_FALSE(TutorialQuests::FinishReading(Session())) << "a quest with an action is never skipped";
  EXPECT_EQ(player().TutorialStep, 2);
}

}  // namespace
}  // namespace game::testing
