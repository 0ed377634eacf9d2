// The marker's table: every quest step but the last has somewhere to point, and item patterns match as meant.
#include <gtest/gtest.h>

#include "game/ui/tutorial/quest_targets.h"

namespace game::testing {
namespace {

TEST(QuestTargets, EveryStepOfTheTutorialHasAPlaceAndTheEndNone) {
  for (int32_t step = StepNumber(QuestStep::Introduction); step < StepNumber(QuestStep::Finished); ++step)
    EXPECT_FALSE(QuestTargets::Of(static_cast<QuestStep>(step)).empty()) << "step " << step;
  EXPECT_TRUE(QuestTargets::Of(QuestStep::Finished).empty());
}

TEST(QuestTargets, ItemPatternsMatchWithOneStar) {
  struct Case {
    const char* Name;
    const char* Pattern;
    bool Matches;
  } cases[] = {
      {"T1_FIRE_SEED", "T1_*_SEED", true},   {"T2_FIRE_SEED", "T1_*_SEED", false},
      {"T1_SEED", "T1_*_SEED", false},       {"T1_WOOD", "T1_WOOD", true},
      {"T1_WOOD_TOOL", "T1_WOOD", false},    {"T1_BOW_WEAPON", "T1_*_WEAPON", true},
  };
  for (const Case& c : cases) EXPECT_EQ(QuestTargets::NameMatches(c.Name, c.Pattern), c.Matches) << c.Name << " " << c.Pattern;
}

}  // namespace
}  // namespace game::testing
