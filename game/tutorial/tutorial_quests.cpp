#include "game/tutorial/tutorial_quests.h"

#include "engine/platform/error_log.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/sound_cues.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/records/player.h"

namespace game {

namespace {

QuestRewardSlot ItemSlot(const char* name, const char* text) { return {"ItemSlot", std::string(name), text}; }

QuestRewardSlot SymbolSlot(const char* templateName, const char* text) { return {templateName, std::nullopt, text}; }

void Grant(GameSession& session, int32_t step) {
  switch (static_cast<QuestStep>(step)) {
    case QuestStep::OpenShop:
      PlayerData::UpdateActionsPoints(session, true, 10);
      return;
    case QuestStep::EquipGear:
      PlayerData::UpdateCrowns(session, true, 100);
      return;
    case QuestStep::OpenPlayerScreen:
    case QuestStep::CraftWeapon:
      PlayerData::AddChestSlot(session, 1);
      return;
    case QuestStep::ExploreDungeon:
      PlayerData::UpdateActionsPoints(session, true, 16);
      PlayerData::UpdateDungeonPoints(session, true, 1);
      PlayerData::UpdateCrowns(session, true, 200);
      session.Services().SetOpenAchievementsButtonShown(true);
      return;
    default:
      // The item rewards: every item slot of the step is one chest addition of its count.
      for (const QuestRewardSlot& slot : TutorialQuests::RewardSlots(step))
        if (slot.ItemName) Chest::AddItem(session, *slot.ItemName, std::stoi(slot.Text), 0, std::nullopt, 0);
  }
}

}  // namespace

std::vector<QuestRewardSlot> TutorialQuests::RewardSlots(int32_t step) {
  switch (static_cast<QuestStep>(step)) {
    case QuestStep::BuyFarmPlot:
      return {ItemSlot("T1_FIRE_SEED", "2"), ItemSlot("T1_ICE_SEED", "2"), ItemSlot("T1_EARTH_SEED", "2"),
              ItemSlot("T1_LIGHTNING_SEED", "2")};
    case QuestStep::PlantSeed:
      return {ItemSlot("T1_FIRE", "1"), ItemSlot("T1_ICE", "1"), ItemSlot("T1_EARTH", "1"),
              ItemSlot("T1_LIGHTNING", "1")};
    case QuestStep::HarvestCrop: return {ItemSlot("T1_WOOD_TOOL", "1"), ItemSlot("T1_LEATHER_TOOL", "1"), ItemSlot("T1_MINERAL_TOOL", "1")};
    case QuestStep::OpenShop: return {SymbolSlot("ItemSlotActionPoint", "10")};
    case QuestStep::EquipGear: return {SymbolSlot("ItemSlotGold", "100")};
    case QuestStep::HarvestResource: return {ItemSlot("T1_WOOD_BASE", "5"), ItemSlot("T1_LEATHER_BASE", "5"), ItemSlot("T1_MINERAL_BASE", "5")};
    case QuestStep::CraftResource: return {ItemSlot("T1_WOOD", "10"), ItemSlot("T1_LEATHER", "10"), ItemSlot("T1_MINERAL", "10")};
    case QuestStep::OpenPlayerScreen:
    case QuestStep::CraftWeapon: return {SymbolSlot("ItemSlotChest", "1")};
    case QuestStep::ExploreDungeon:
      return {SymbolSlot("ItemSlotActionPoint", "16"), SymbolSlot("ItemSlotDungeonPoint", "1"),
              SymbolSlot("ItemSlotGold", "200"), SymbolSlot("ItemSlotAchievement", "1")};
    default: return {};
  }
}

bool TutorialQuests::ValidQuestStep(GameSession& session, int32_t step) {
  Player& player = session.Record();
  if (step != player.TutorialStep || step < 1 || step > NbTutorialSteps || IsReadingStep(step)) return false;
  if (player.TutorialReward) return false;  // already done, the reward waits in the book
  player.TutorialReward = true;
  // A step done by opening a screen changes nothing else: the record must still reach the server.
  session.Services().MarkRecordChanged();
  SoundCues::Play(SoundCues::QuestDone);
  return true;
}

std::optional<std::vector<QuestRewardSlot>> TutorialQuests::ClaimReward(GameSession& session) {
  Player& player = session.Record();
  if (!player.TutorialReward) return std::nullopt;
  std::vector<QuestRewardSlot> slots = RewardSlots(player.TutorialStep);
  for (const QuestRewardSlot& slot : slots) {
    if (slot.ItemName && !ItemDatabase::GetItemByName(session.Catalogue(), *slot.ItemName)) {
      // A reward that cannot be given whole stays waiting, for a catalogue that holds it.
      engine::ErrorLog::Write("Tutorial reward of step " + std::to_string(player.TutorialStep) +
                              " kept waiting: the catalogue has no item named \"" + *slot.ItemName + "\"");
      return std::nullopt;
    }
  }
  // The flag goes first and the step moves on before the goods are given: whatever a reward does (a save, a
  // refreshed screen), the record never again holds this reward as waiting.
  const int32_t step = player.TutorialStep;
  player.TutorialReward = false;
  player.TutorialStep = step + 1;
  Grant(session, step);
  session.Services().MarkRecordChanged();
  return slots;
}

bool TutorialQuests::FinishReading(GameSession& session) {
  Player& player = session.Record();
  if (player.TutorialReward || !IsReadingStep(player.TutorialStep)) return false;
  player.TutorialStep += 1;
  session.Services().MarkRecordChanged();
  return true;
}

}  // namespace game
