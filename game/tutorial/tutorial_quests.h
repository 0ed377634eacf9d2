// The twelve tutorial quests: the step counter of the player record, the validation of an action, and the
// rewards of the quest table, each granted once.
//
// TutorialStep is 0 before the introduction is read, 1 to 12 the current quest, 13 once the tutorial is over;
// TutorialReward says the current quest was done and its reward waits in the book. Both are saved with the
// record, so a waiting reward survives a restart. Quests 0, 9 and 11 are pages to read: the book advances them
// without a reward. No drawing here: the quest book (TutorialManager) shows the pages and the reward slots.
// All static, all on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/quest_step.h"
#include "game/tutorial/quest_reward_slot.h"

namespace game {

class GameSession;

class TutorialQuests {
 public:
  static constexpr int32_t NbTutorialSteps = StepNumber(QuestStep::ExploreDungeon);
  static constexpr int32_t FinishedStep = StepNumber(QuestStep::Finished);

  // The quests completed by reading their page (the introduction, 9 and 11).
  static bool IsReadingStep(int32_t step) {
    return step == StepNumber(QuestStep::Introduction) || step == StepNumber(QuestStep::ReadAboutCrafting) ||
           step == StepNumber(QuestStep::ReadAboutDungeons);
  }

  // Reports that the player did the action of quest step. Only the current quest counts, and only one that is
  // completed by an action: the reward flag is set and true returned. Anything else (an action repeated
  // later, done ahead of its quest, or after the tutorial) changes nothing and returns false.
  static bool ValidQuestStep(GameSession& session, int32_t step);
  // Grants the reward waiting for the current quest, once: clears the flag, gives the quest table's goods,
  // advances to the next quest, and saves the record. Step 12's reward also shows the achievements button.
  // Returns the slots to show; none when no reward waits, or when the catalogue lacks one of its items (the
  // reward then stays waiting, untouched, and the log says which).
  static std::optional<std::vector<QuestRewardSlot>> ClaimReward(GameSession& session);
  // Turns a reading page (0, 9, 11) to the next quest. False, changing nothing, on any other page or while a
  // reward waits.
  static bool FinishReading(GameSession& session);
  // The slots of a step's reward, in the quest table's order; empty for the reading pages.
  static std::vector<QuestRewardSlot> RewardSlots(int32_t step);
};

}  // namespace game
