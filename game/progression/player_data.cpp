/*
 * Applies changes to the session's player record and passes them on to the services, achievements
 * and sounds. Point and crown changes share one path: alter the total, report to the achievements
 * where that direction counts, then redraw and mark. Equipping goes through the dungeon lock, the
 * tier check and the swap of worn pieces before the gear views are rebuilt. Dungeon and companion
 * lookups start from the city the token stands on and hand back pointers into the record, not
 * copies.
 */
#include "game/progression/player_data.h"

#include <algorithm>
#include <string>

#include "game/core/achievement_checks.h"
#include "game/core/game_error.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/global_datas.h"
#include "game/core/quest_step.h"
#include "game/core/sound_cues.h"
#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {

namespace {

// The header shows the change, and the record goes to the server at the end of the player's action, with
// whatever else the action changed.
void ShowAndMark(GameSession& session) {
  GameServices& services = session.Services();
  services.DisplayHeader();
  services.MarkRecordChanged();
}

// Looks up with find because the map's operator[] would add the missing key, and a mere read would
// then change what is saved.
int32_t ValueOrZero(const SpecializationMap& map, SpecializationTypes type) {
  auto found = map.find(type);
  return found == map.end() ? 0 : found->second;
}

void ShowMessage(GameSession& session, const char* key) {
  SoundCues::Play(SoundCues::Refuse);
  session.Services().ShowInfoPanel(InfoPanelRequest::Message(Translation(key)));
}

}  // namespace

// number is the size of the change and isAdd its direction. The header is redrawn last, once the
// new total is in the record.
void PlayerData::UpdateActionsPoints(GameSession& session, bool isAdd, int32_t number) {
  Player& player = session.Record();
  if (isAdd) {
    player.ActionPoints += number;
  } else {
    player.ActionPoints -= number;
    session.Achievements().CheckActionPointsAchievement(number);
  }
  ShowAndMark(session);
}

void PlayerData::UpdateDungeonPoints(GameSession& session, bool isAdd, int32_t number) {
  Player& player = session.Record();
  if (isAdd) {
    player.DungeonPoints += number;
  } else {
    player.DungeonPoints -= number;
    session.Achievements().CheckDungeonPointsAchievement(number);
  }
  ShowAndMark(session);
}

void PlayerData::UpdateCrowns(GameSession& session, bool isAdd, int32_t number) {
  Player& player = session.Record();
  if (isAdd) {
    player.Crowns += number;
    // Crowns count when earned, the reverse of action and dungeon points, which count when spent.
    session.Achievements().CheckCrownAchievement(number);
  } else {
    player.Crowns -= number;
  }
  ShowAndMark(session);
}

void PlayerData::AddChestSlot(GameSession& session, int32_t count) {
  // The record's count and the panel grow together, one slot a turn, so they stay in step.
  for (int32_t slot = 0; slot < count; ++slot) {
    session.Record().NbChestSlotsUnlocked += 1;
    session.Services().AddEmptyChestSlot();
  }
}

void PlayerData::AddFarmSlot(GameSession& session) {
  Player& player = session.Record();
  // Checked before the city is copied into the plot, so a throw leaves the farm list as it was.
  if (!player.CurrentCity) throw GameError("PlayerData::AddFarmSlot: the token stands on no city to farm in");
  player.FarmDatas.push_back(FarmData{.Item = std::nullopt, .StartTimestamp = 0, .City = *player.CurrentCity});
}

int32_t PlayerData::GetSpecializationTier(GameSession& session, SpecializationTypes type) {
  return ValueOrZero(session.Record().SpecializationsTier, type);
}

int32_t PlayerData::GetSpecializationXp(GameSession& session, SpecializationTypes type) {
  return ValueOrZero(session.Record().SpecializationsXp, type);
}

bool PlayerData::AddSpecializationXp(GameSession& session, SpecializationTypes type, int32_t xpToAdd,
                                     bool withFloatingText) {
  Player& player = session.Record();
  auto xp = player.SpecializationsXp.find(type);
  if (xp == player.SpecializationsXp.end()) return false;
  const int32_t tier = GetSpecializationTier(session, type);
  const auto& needs = GlobalDatas::XpNeededPerSpecializationTier;
  const auto need = needs.find(tier);
  const std::string name = Translation(EnumName(type));

  // With a need of 100 and 80 gathered, adding 50 raises the tier and leaves 30. Adding 350 also
  // raises it once and leaves 330, which the next call can use. When no next tier is listed, the
  // experience simply keeps growing.
  if (need != needs.end() && xp->second + xpToAdd >= need->second && needs.contains(tier + 1)) {
    // This writes to the tier map, so the xp iterator into the experience map stays valid for the
    // next line.
    player.SpecializationsTier.Set(type, tier + 1);
    xp->second = xp->second + xpToAdd - need->second;
    SoundCues::Play(SoundCues::LevelUp);
    if (withFloatingText) {
      session.Services().ShowFloatingText(Translation("NewTierUnlocked") + Mark(":") + " " + name + " T" +
                                          std::to_string(tier + 1));
    }
    return true;
  }
  xp->second += xpToAdd;
  if (withFloatingText) {
    session.Services().ShowFloatingText(Translation("Specialization") + " " + name + " +" + std::to_string(xpToAdd) +
                                        " XP");
  }
  return false;
}

void PlayerData::ToggleEquipItem(GameSession& session, ItemData& entry) {
  GameServices& services = session.Services();
  // The lock covers taking off as well as putting on, so it comes before either branch, and
  // nothing has changed that would need a refresh.
  if (IsDungeonPending(session)) {
    ShowMessage(session, "DungeonPending");
    return;
  }
  if (entry.IsEquipped) {
    entry.IsEquipped = false;
    services.HideCanvasHelper(GameServices::Canvas::InfoPanelCanvas);
  } else if (GetSpecializationTier(session, Utils::GetSpecializationTypesEnum(entry.Item)) < entry.Item.Tier) {
    ShowMessage(session, "CantEquip");
  } else {
    // One piece per kind of item: a heavy armour takes the place of a light one.
    for (ItemData* worn : Chest::GetEquippedItems(session, false)) {
      // Compares Type and not the subtype, which is what makes a heavy piece replace a light one.
      // Stopping at the first match relies on at most one piece of a kind being worn.
      if (worn->Item.Type == entry.Item.Type) {
        worn->IsEquipped = false;
        break;
      }
    }
    // Set after the loop, so that the search for a worn piece of the same kind cannot find this
    // entry and take it off again.
    entry.IsEquipped = true;
    services.HideCanvasHelper(GameServices::Canvas::InfoPanelCanvas);
    services.ValidQuestStep(QuestStep::EquipGear);
    Player& player = session.Record();
    // Measured after the swap, so the total holds the new piece and not the old one. The maximum
    // keeps the record from falling when a weaker piece is put on.
    player.MaxPowerReached = std::max(player.MaxPowerReached, GetTotalPowerEquiped(session));
  }
  RefreshGearViews(session);
}

void PlayerData::UnequipItem(ItemData& entry) { entry.IsEquipped = false; }

int32_t PlayerData::GetTotalPowerEquiped(GameSession& session) {
  int32_t power = session.Achievements().TotalPowerUnlocked();
  for (const ItemData* worn : Chest::GetEquippedItems(session, true)) power += worn->Power;
  return power;
}

Dungeon* PlayerData::GetCurrentDungeon(GameSession& session) {
  Player& player = session.Record();
  if (!player.CurrentCity) return nullptr;
  // The match is on the element, not on a city id. The returned pointer is into the record's own
  // list, so don't keep it across a change to that list.
  auto found = std::find_if(player.Dungeons.begin(), player.Dungeons.end(),
                            [&](const Dungeon& d) { return d.Element == player.CurrentCity->Element; });
  return found == player.Dungeons.end() ? nullptr : &*found;
}

bool PlayerData::IsDungeonPending(GameSession& session) {
  const Dungeon* dungeon = GetCurrentDungeon(session);
  // A timestamp of 0, a finished run whose result is still waiting, counts as pending too; only a
  // negative one frees the gear.
  return dungeon && dungeon->StartTimestamp >= 0;
}

void PlayerData::RefreshGearViews(GameSession& session) {
  GameServices& services = session.Services();
  if (services.IsCanvasEnabled(GameServices::Canvas::ChestCanvas)) {
    services.RefreshChestPanel();
  }
  // The chest panel and the active screen are checked separately, so one call can refresh both.
  const std::string screen = services.ActiveScreenName();
  if (screen == "Player" || screen == "Dungeon") services.LoadSceneHelper(screen);
}

std::vector<Companion*> PlayerData::GetCompanions(GameSession& session) {
  Player& player = session.Record();
  std::vector<Companion*> companions;
  if (!player.CurrentCity) return companions;
  // Loops by reference, so the pointers reach the record's entries and not a loop copy.
  for (Companion& companion : player.Companions)
    if (companion.City.Id == player.CurrentCity->Id) companions.push_back(&companion);
  return companions;
}

bool PlayerData::IsCompanionActive(GameSession& session) {
  const std::vector<Companion*> companions = GetCompanions(session);
  // A finished companion, at 0, does not count as active, unlike a finished dungeon run in
  // IsDungeonPending.
  return std::any_of(companions.begin(), companions.end(), [](const Companion* c) { return c->StartTimestamp > 0; });
}

}  // namespace game
