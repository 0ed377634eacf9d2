// The tutorial's steps, as the record counts them (Player::TutorialStep): the quest the player is on, from the
// introduction to Finished, past the twelfth quest. A rule that does a quest's action reports its step
// (GameServices::ValidQuestStep); the reading steps are pages of the book, turned by its next button.
#pragma once

#include <cstdint>

namespace game {

enum class QuestStep : int32_t {
  Introduction = 0,
  BuyFarmPlot = 1,
  PlantSeed = 2,
  HarvestCrop = 3,
  OpenShop = 4,
  EquipGear = 5,
  HarvestResource = 6,
  CraftResource = 7,
  OpenPlayerScreen = 8,
  ReadAboutCrafting = 9,
  CraftWeapon = 10,
  ReadAboutDungeons = 11,
  ExploreDungeon = 12,
  Finished = 13,
};

// The step's number in the record.
constexpr int32_t StepNumber(QuestStep step) { return static_cast<int32_t>(step); }

}  // namespace game
