#include "game/dungeons/dungeon_manager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/ascii_case.h"
#include "engine/platform/error_log.h"
#include "game/core/achievement_checks.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/global_datas.h"
#include "game/core/item_database.h"
#include "game/core/numbers.h"
#include "game/core/quest_step.h"
#include "game/core/sound_cues.h"
#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/progression/item_data_power.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {

namespace {

template <typename E>
E AnyMember() {
  const auto members = EnumMembers<E>();
  return members[Utils::RandomIndex(members.size())];
}

std::string_view SpecializationName(const ItemData& entry) {
  return EnumName(Utils::GetSpecializationTypesEnum(entry.Item));
}

// Whether an equipped piece does not count in the dungeon's level: its specialization is the forbidden armour
// or weapon type.
bool IsForbidden(const Dungeon& dungeon, const ItemData& entry) {
  const std::string_view name = SpecializationName(entry);
  return name == EnumName(dungeon.ArmorTypeForbidded) || name == EnumName(dungeon.WeaponTypeForbidded);
}

// Why a run cannot start now, as a translation key; none when it can.
std::optional<const char*> ExploreRefusal(GameSession& session, const Dungeon& dungeon) {
  const Player& player = session.Record();
  if (player.TutorialStep < StepNumber(DungeonManager::TutorialExploreStep)) return "TutorialNeeded";
  if (static_cast<size_t>(std::max(player.NbChestSlotsUnlocked, 0)) < player.ChestItems.size()) return "FullChest";
  if (player.DungeonPoints <= 0) return "NoDungeonPoint";
  if (Chest::GetEquippedItems(session, true).empty()) return "DungeonNoEquipment";
  // The explore button is hidden while a run is pending; a second start would take a second point.
  if (dungeon.StartTimestamp >= 0) return "DungeonPending";
  return std::nullopt;
}

// The highest tier of the catalogue: the loot of floors above it is that tier's.
int32_t HighestCatalogueTier(GameSession& session) {
  int32_t highest = 1;
  for (const Item& item : session.Catalogue().Database) highest = std::max(highest, item.Tier);
  return highest;
}

// The victory's loot of one kind for floor: the item of the floor's tier, or of the highest tier below it that
// the catalogue has. None when the catalogue has no tier of it at all.
std::optional<Item> LootItem(GameSession& session, int32_t floor, const std::string& element, std::string_view ending) {
  for (int32_t tier = std::clamp(floor, 1, HighestCatalogueTier(session)); tier >= 1; --tier) {
    if (std::optional<Item> item = ItemDatabase::GetItemByName(
            session.Catalogue(), "T" + std::to_string(tier) + "_" + element + std::string(ending)))
      return item;
  }
  return std::nullopt;
}

struct VictoryLoot {
  Item Seed, Resource, Token;
};

std::optional<VictoryLoot> FindVictoryLoot(GameSession& session, const Dungeon& dungeon) {
  const std::string element = base::AsciiUpperCase(EnumName(dungeon.Element));
  std::optional<Item> seed = LootItem(session, dungeon.Floor, element, "_SEED");
  std::optional<Item> resource = LootItem(session, dungeon.Floor, element, "");
  std::optional<Item> token = LootItem(session, dungeon.Floor, element, "_COMPANION");
  if (!seed || !resource || !token) return std::nullopt;
  return VictoryLoot{*seed, *resource, *token};
}

// Adds nb units of item and returns the slot that shows the first entry that got them.
DungeonResult::Slot AddLoot(GameSession& session, const Item& item, int32_t nb) {
  std::vector<ItemData*> added = Chest::AddItem(session, item, nb, 0, std::nullopt, 0);
  DungeonResult::Slot slot{"ItemSlot", std::nullopt, std::to_string(nb), std::nullopt, false};
  if (!added.empty()) slot.Entry = *added.front();
  return slot;
}

void ApplyVictory(GameSession& session, Dungeon& dungeon, const VictoryLoot& loot, DungeonResult& result) {
  Player& player = session.Record();
  const bool firstVictory = player.NbDungeonVictories == 0;
  result.Title = Translation("Victory") + Mark("!");
  result.Text = Translation("DungeonVictory");

  result.Slots.push_back(AddLoot(session, loot.Seed, Utils::RandomNumber(2, 4)));
  result.Slots.push_back(AddLoot(session, loot.Resource, Utils::RandomNumber(1, 2)));

  const float share = Utils::RandomReal(0.5f, 1.5f);
  const int64_t stake = int64_t{dungeon.Level} * dungeon.Floor + 40;
  const int32_t crowns = TruncateToInt(share * static_cast<float>(stake));
  result.Slots.push_back({"ItemSlotGold", std::nullopt, std::to_string(crowns), std::nullopt, false});
  PlayerData::UpdateCrowns(session, true, crowns);

  const bool tokenDrawn = Utils::RandomNumber(0, 100) < 16;
  if (tokenDrawn || firstVictory) result.Slots.push_back(AddLoot(session, loot.Token, 1));

  // Only the best level reached opens the next one; a replayed level gives its loot and nothing more.
  if (dungeon.Floor != dungeon.BestFloor || dungeon.Level != dungeon.BestLevel) return;
  result.Slots.push_back({"ItemSlotChest", std::nullopt, "1", std::nullopt, false});
  PlayerData::AddChestSlot(session, 1);
  if (dungeon.Level >= DungeonManager::NbLevel) {
    dungeon.Level = 1;
    ++dungeon.Floor;
  } else {
    ++dungeon.Level;
  }
  dungeon.BestFloor = dungeon.Floor;
  dungeon.BestLevel = dungeon.Level;
  DungeonManager::ResetDungeonRules(dungeon);
  session.Achievements().CheckDungeonVictoryAchievement();
}

void ApplyDefeat(GameSession& session, const Dungeon& dungeon, DungeonResult& result) {
  result.Title = Translation("Defeat") + "...";
  // 15 % a floor: certain from floor 7 on.
  const int64_t lossChance = 15 * int64_t{dungeon.Floor};
  if (Utils::RandomNumber(1, 100) > lossChance) {
    result.Text = Translation("DungeonDefeatWithoutEquip");
  } else {
    result.Text = Translation("DungeonDefeat");
    // The pieces worn when the run ended; each pick finds its piece again in the chest, since removing an
    // entry moves the others. A piece already taken by an earlier pick is shown again and costs nothing more.
    std::vector<ItemData> worn;
    for (const ItemData* entry : Chest::GetEquippedItems(session, false)) worn.push_back(*entry);
    const int32_t picks = dungeon.Level == DungeonManager::NbLevel ? Utils::RandomNumber(1, 2) : 1;
    for (int32_t left = picks; left >= 1; --left) {
      if (worn.size() < static_cast<size_t>(left)) continue;
      const ItemData& lost = worn[Utils::RandomIndex(worn.size())];
      for (const ItemData* entry : Chest::GetEquippedItems(session, false)) {
        if (*entry == lost) {
          Chest::DoRemoveItem(session, entry, 1);
          break;
        }
      }
      result.Slots.push_back(
          {"ItemSlot", lost, Utils::GetItemCountText(lost), Utils::GetItemEnchantColor(&lost), true});
    }
  }
  session.Achievements().CheckDungeonDefeatAchievement();
}

}  // namespace

void DungeonManager::ResetDungeonRules(Dungeon& dungeon) {
  dungeon.ArmorTypeForbidded = AnyMember<ArmorTypes>();
  dungeon.WeaponTypeForbidded = AnyMember<WeaponTypes>();
  dungeon.AttackType = Utils::RandomIndex(2) == 0 ? ItemSubtypes::Light : ItemSubtypes::Heavy;
}

int32_t DungeonManager::GetMinPowerForDungeon(GameSession& session, const Dungeon& dungeon) {
  if (session.Record().NbDungeonVictories == 0) return 5;
  const int64_t power = 100 * int64_t{dungeon.Level} + 600 * (int64_t{dungeon.Floor} - 1) +
                        (dungeon.Level == NbLevel ? 100 : 0);
  return static_cast<int32_t>(std::clamp<int64_t>(power, 0, std::numeric_limits<int32_t>::max()));
}

int32_t DungeonManager::GetPlayerPowerForDungeon(GameSession& session, const Dungeon& dungeon) {
  int32_t power = PlayerData::GetTotalPowerEquiped(session);
  for (const ItemData* entry : Chest::GetEquippedItems(session, true)) {
    if (IsForbidden(dungeon, *entry)) {
      power -= entry->Power;
    } else {
      power += GetPowerElementBonusForItem(dungeon, *entry) + GetPowerDefenseBonusForItem(dungeon, *entry);
    }
  }
  return power;
}

int32_t DungeonManager::GetPowerBonusByEnchantLevel(const ItemData& entry) {
  const float share = static_cast<float>(entry.ElementLevel * 10) / 100.0f;
  return CeilToInt(share * static_cast<float>(entry.Power));
}

int32_t DungeonManager::GetPowerElementBonusForItem(const Dungeon& dungeon, const ItemData& entry) {
  if (IsForbidden(dungeon, entry) || entry.Element == Elements::None) return 0;
  const std::array<Elements, 2> weakStrong = ItemDataPower::GetStronWeakElements(entry.Element);
  if (dungeon.Element == weakStrong[0]) return -GetPowerBonusByEnchantLevel(entry);
  if (dungeon.Element == weakStrong[1]) return GetPowerBonusByEnchantLevel(entry);
  return 0;
}

int32_t DungeonManager::GetPowerDefenseBonusForItem(const Dungeon& dungeon, const ItemData& entry) {
  const float power = static_cast<float>(entry.Power);
  const ItemSubtypes piece = entry.Item.Subtype;
  if (dungeon.AttackType == ItemSubtypes::Heavy) {
    if (piece == ItemSubtypes::Heavy) return RoundHalfEven(power * 10.0f / 100.0f);
    if (piece == ItemSubtypes::Medium) return RoundHalfEven(power * 5.0f / 100.0f);
    if (piece == ItemSubtypes::Light) return -RoundHalfEven(power * 10.0f / 100.0f);
  } else if (dungeon.AttackType == ItemSubtypes::Light) {
    if (piece == ItemSubtypes::Heavy) return -RoundHalfEven(power * 10.0f / 100.0f);
    if (piece == ItemSubtypes::Medium) return RoundHalfEven(power * 5.0f / 100.0f);
    if (piece == ItemSubtypes::Light) return RoundHalfEven(power / 100.0f);
  }
  return 0;
}

int32_t DungeonManager::GetTotalPowerElementBonus(GameSession& session, const Dungeon& dungeon) {
  int32_t sum = 0;
  for (const ItemData* entry : Chest::GetEquippedItems(session, true))
    sum += GetPowerElementBonusForItem(dungeon, *entry);
  return sum;
}

int32_t DungeonManager::GetTotalPowerDefenseBonus(GameSession& session, const Dungeon& dungeon) {
  int32_t sum = 0;
  for (const ItemData* entry : Chest::GetEquippedItems(session, true))
    sum += GetPowerDefenseBonusForItem(dungeon, *entry);
  return sum;
}

int32_t DungeonManager::GetPowerForbidden(GameSession& session, std::optional<std::string_view> armorType,
                                          std::optional<std::string_view> weaponType) {
  for (const ItemData* entry : Chest::GetEquippedItems(session, true)) {
    const std::string_view name = SpecializationName(*entry);
    if ((armorType && name == *armorType) || (weaponType && name == *weaponType)) return entry->Power;
  }
  return 0;
}

Color DungeonManager::GetChanceOfSuccess(GameSession& session, const Dungeon& dungeon) {
  const double minimum = GetMinPowerForDungeon(session, dungeon);
  const double power = GetPlayerPowerForDungeon(session, dungeon);
  const char* key = "Normal";
  Color colour = White;
  if (power > 1.3 * minimum) {
    key = "High";
    colour = Green;
  } else if (power < 0.7 * minimum) {
    key = "Low";
    colour = Red;
  }
  session.ChanceOfSuccess = Translation(key);
  return colour;
}

int32_t DungeonManager::GetNextRunSeconds(GameSession& session, const Dungeon& dungeon) {
  // The tutorial's run is short so a new player sees a result at once; it is the one run made while the
  // exploring quest is open and its reward does not wait yet.
  const Player& player = session.Record();
  const bool tutorialRun = player.TutorialStep == StepNumber(TutorialExploreStep) && !player.TutorialReward;
  return tutorialRun ? TutorialRunSeconds : GlobalDatas::GetSecondsForDungeon(dungeon);
}

bool DungeonManager::ExploreDungeon(GameSession& session, Dungeon& dungeon) {
  if (const std::optional<const char*> refusal = ExploreRefusal(session, dungeon)) {
    SoundCues::Play(SoundCues::Refuse);
    session.Services().ShowInfoPanel(InfoPanelRequest::Message(Translation(*refusal)));
    return false;
  }
  const Player& player = session.Record();
  const int32_t now = Utils::GetTimestamp();
  const int32_t runSeconds = GetNextRunSeconds(session, dungeon);
  if (player.TutorialStep == StepNumber(TutorialExploreStep)) session.Services().ValidQuestStep(TutorialExploreStep);
  dungeon.StartTimestamp = now - GlobalDatas::GetSecondsForDungeon(dungeon) + runSeconds;
  PlayerData::UpdateDungeonPoints(session, false, 1);
  SoundCues::Play(SoundCues::DungeonStart);
  return true;
}

bool DungeonManager::CheckRunEnd(Dungeon& dungeon) {
  if (dungeon.StartTimestamp <= 0) return false;
  // The run ends as its countdown shows zero, never a second after.
  if (GetRemainingSeconds(dungeon) > 0) return true;
  dungeon.StartTimestamp = 0;
  SoundCues::Play(SoundCues::Notification);
  return false;
}

int32_t DungeonManager::GetRemainingSeconds(const Dungeon& dungeon) {
  const int64_t remaining =
      int64_t{GlobalDatas::GetSecondsForDungeon(dungeon)} + dungeon.StartTimestamp - Utils::GetTimestamp();
  return static_cast<int32_t>(std::clamp<int64_t>(remaining, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t DungeonManager::GetRunSeconds(GameSession& session, const Dungeon& dungeon) {
  // The record keeps only a run's start, and the tutorial's run is stored as a run of the level's time started
  // long enough ago to end 30 seconds on. That run is known by the record around it: the player's first
  // (exploring is refused before its quest, so no other point was ever spent), started at its quest (whose
  // reward then waits, or was taken before the run's own result), with no more than its 30 seconds left.
  const Player& player = session.Record();
  const bool atItsQuest = player.TutorialStep == StepNumber(TutorialExploreStep);
  const bool questJustDone = player.TutorialStep == StepNumber(QuestStep::Finished) && player.NbDungeonVictories == 0;
  const bool tutorialRun = player.NbDungeonPointsUsed <= 1 && (atItsQuest || questJustDone) &&
                           GetRemainingSeconds(dungeon) <= TutorialRunSeconds;
  return tutorialRun ? TutorialRunSeconds : GlobalDatas::GetSecondsForDungeon(dungeon);
}

std::optional<DungeonResult> DungeonManager::GetDungeonResult(GameSession& session, Dungeon& dungeon) {
  if (dungeon.StartTimestamp != 0) return std::nullopt;
  // Every loot name is known before anything changes, so a victory never names an item that does not exist.
  const std::optional<VictoryLoot> loot = FindVictoryLoot(session, dungeon);
  if (!loot) {
    engine::ErrorLog::Write("DungeonManager::GetDungeonResult: the catalogue has no seed, elemental resource or "
                            "companion token of element " + std::string(EnumName(dungeon.Element)) +
                            "; the result stays waiting");
    return std::nullopt;
  }
  // Idle first: the result is taken once, whatever the loot below posts or shows.
  dungeon.StartTimestamp = -1;

  const Player& player = session.Record();
  const int32_t minimum = GetMinPowerForDungeon(session, dungeon);
  const int32_t power = GetPlayerPowerForDungeon(session, dungeon);
  const int32_t draw = Utils::RandomNumber(0, 10);
  const bool victory = power < minimum ? draw == 0 : (draw >= 1 || player.NbDungeonVictories == 0);

  DungeonResult result;
  result.IsVictory = victory;
  SoundCues::Play(victory ? SoundCues::Victory : SoundCues::Defeat);
  if (victory) {
    ApplyVictory(session, dungeon, *loot, result);
    // Rewards are added even to a full chest; the player must know that exploring waits for room.
    if (player.ChestItems.size() > static_cast<size_t>(std::max(player.NbChestSlotsUnlocked, 0)))
      result.Text += "\n" + Translation("DungeonLootOverflow");
  } else {
    ApplyDefeat(session, dungeon, result);
  }
  return result;
}

bool DungeonManager::CanStepDown(const Dungeon& dungeon) {
  if (dungeon.Level > 1) return true;
  return dungeon.Floor >= 2 && dungeon.StartTimestamp == -1;
}

bool DungeonManager::CanStepUp(const Dungeon& dungeon) {
  const bool belowBest = dungeon.Floor < dungeon.BestFloor ||
                         (dungeon.Floor == dungeon.BestFloor && dungeon.Level < dungeon.BestLevel);
  if (!belowBest) return false;
  return dungeon.Level < NbLevel || dungeon.StartTimestamp == -1;
}

void DungeonManager::StepDown(Dungeon& dungeon) {
  if (!CanStepDown(dungeon)) return;
  if (dungeon.Level == 1) {
    --dungeon.Floor;
  } else {
    --dungeon.Level;
  }
}

void DungeonManager::StepUp(Dungeon& dungeon) {
  if (!CanStepUp(dungeon)) return;
  if (dungeon.Level >= NbLevel) {
    dungeon.Level = 1;
    ++dungeon.Floor;
  } else {
    ++dungeon.Level;
  }
}

}  // namespace game
