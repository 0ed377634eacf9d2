// The controller of the Player screen: the player's total power, the equipped gear in seven fixed slots
// (helmet, armour, boots, shoulders, gloves, weapon and tool; every equipped tool goes to the tool slot, the last
// in chest order stays shown) and one experience bar per specialization, child i of SpecializationContent
// showing the specialization of value i.
//
// The screen is built once when it is created; equipping or unequipping from it loads it again. Opening it is
// the action of the eighth tutorial quest.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

#include "game/core/quest_step.h"

namespace game {

class PlayerPanelDatas : public engine::Component {
 public:
  static constexpr QuestStep PlayerQuestStep = QuestStep::OpenPlayerScreen;

  // --- set in the screen layout
  engine::Handle<engine::GameObject> SpecializationContent;
  engine::Handle<engine::GameObject> TitleText;
  engine::Handle<engine::GameObject> HelmetSlot, ArmorSlot, BootsSlot, ShouldersSlot, GlovesSlot, WeaponSlot, ToolSlot;

  void Awake() override;
  void OnDestroy() override;

  // A share from 0 to 1 as a percentage with at most one decimal, halves to the even digit, in the number
  // format of the player's language: 0.125 gives "12.5%" in English and "12,5 %" in French, 0.25 gives "25%".
  static std::string PercentText(float fill);

 private:
  void Build();
  void ShowEquipment();
  void ShowSpecializations();
};

}  // namespace game
