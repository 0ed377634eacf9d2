/*
 * Turns a harvest into chest items, experience and tool wear, then tells the map what to refresh.
 * OnClickHarvest serves the map's buttons: it checks action points, tool, catalogue and chest
 * space before calling Harvest with the equipped tool. Harvest can also run without a tool, as
 * farm plots use it, and then skips wear, enchantment, lower-tier drop and action point. The
 * tool's values are copied into a ToolSnapshot first, because the tool may break and leave the
 * chest midway.
 */
#include "game/world/harvest_manager.h"

#include <optional>
#include <string>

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
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"
#include "game/world/world_manager.h"
#include "game/world/world_view.h"

namespace game {

namespace {

void ShowMessage(GameSession& session, const std::string& key) {
  SoundCues::Play(SoundCues::Refuse);
  session.Services().ShowInfoPanel(InfoPanelRequest::Message(Translation(key)));
}

void Float(GameSession& session, const std::string& text) { session.Services().ShowFloatingText(text); }

// The base resource of a kind ("Wood") and tier; the catalogue's lookup takes it in capitals.
std::string BaseName(int32_t tier, std::string_view kind) {
  // Tier 2 and "Wood" give "T2_Wood_BASE".
  return "T" + std::to_string(tier) + "_" + std::string(kind) + "_BASE";
}

// What the harvest reads of the tool before the tool can break.
struct ToolSnapshot {
  int32_t Tier = 0;
  Elements Element = Elements::None;
  int32_t ElementLevel = 0;
  SpecializationTypes Specialization = SpecializationTypes::Wood;
};

// Whether units of item would need a chest place of their own.
bool NeedsPlace(GameSession& session, const Item& item) {
  // A stackable item already in the chest joins its stack; anything else takes a new place.
  return !(item.Stackable && Chest::HasItem(session, item, 1));
}

int64_t FreePlaces(GameSession& session) {
  const Player& player = session.Record();
  // Both sides are made signed because an unsigned subtraction would wrap to a huge number if the
  // chest held more entries than unlocked places. The result can be negative.
  return static_cast<int64_t>(player.NbChestSlotsUnlocked) - static_cast<int64_t>(player.ChestItems.size());
}

// Rolls the enchantment of the tool; returns the extra resources of a Lightning bonus (0 otherwise).
int32_t RollEnchantBonus(GameSession& session, const Item& item, const ToolSnapshot& tool, ItemData* stillHeld) {
  if (tool.Element == Elements::None) return 0;
  const int32_t chance = Utils::RandomNumber(1, 100);
  const std::string bonus = Translation("EnchantBonus") + Mark(":") + " ";
  switch (tool.Element) {
    case Elements::Fire:
      // The chance grows with the level: at level 3, draws up to 30 succeed.
      if (chance <= 10 * tool.ElementLevel) {
        // Half the harvest's experience, rounded half to even: 25 gives 12.5 and so 12.
        const int32_t xp = RoundHalfEven(static_cast<float>(GlobalDatas::GetXpPerHarvest(session, item)) * 0.5f);
        session.Record().SpecializationsXp[tool.Specialization] += xp;
        Float(session, bonus + Translation("Specialization") + " " + Translation(EnumName(item.Subtype)) + " +" +
                           std::to_string(xp) + " XP");
      }
      return 0;
    case Elements::Ice:
      // A broken tool is gone: its Ice bonus has nothing left to mend.
      if (chance <= 15 * tool.ElementLevel && stillHeld) {
        stillHeld->Durability += 1;
        Float(session, bonus + "+1 " + Translation("Durability"));
      }
      return 0;
    case Elements::Lightning:
      if (chance <= 10 * tool.ElementLevel) {
        const int32_t extra = Utils::RandomNumber(1, 2);
        Float(session, bonus + "+" + std::to_string(extra) + " " + Translation("ResourcesBonus"));
        return extra;
      }
      return 0;
    case Elements::Earth:
      if (chance <= 10 * tool.ElementLevel) {
        PlayerData::UpdateActionsPoints(session, true, 1);
        Float(session, bonus + "+1 " + Translation("ActionPoint"));
      }
      return 0;
    case Elements::None:
      return 0;
  }
  return 0;
}

}  // namespace

void HarvestManager::OnClickHarvest(GameSession& session, std::string_view type) {
  const ItemSubtypes kind = Utils::GetItemSubTypesEnum(type);
  if (session.Record().ActionPoints <= 0) {
    ShowMessage(session, "NoActionPoint");
    return;
  }
  ItemData* tool = Chest::GetItemTypeEquipped(session, ItemTypes::Tool, kind);
  if (!tool) {
    // The message key is built from the type, so "Wood" asks for "NoWoodTool"; each harvestable
    // type needs such a translation.
    ShowMessage(session, "No" + std::string(type) + "Tool");
    return;
  }
  const std::string name = BaseName(tool->Item.Tier, type);
  const std::optional<Item> item = ItemDatabase::GetItemByName(session.Catalogue(), name);
  if (!item) {
    engine::ErrorLog::Write("Harvest refused: the catalogue has no item " + name);
    return;
  }
  if (Chest::IsChestFull(session, *item)) {
    ShowMessage(session, "FullChest");
    return;
  }
  // Hidden before the harvest, since Harvest ends by calling WorldManager for this kind, and
  // hiding afterwards could undo what that call shows.
  if (WorldView* view = session.World) view->SetHarvestButtonShown(kind, false);
  Harvest(session, *item, tool);
}

void HarvestManager::Harvest(GameSession& session, const Item& item, ItemData* toolItemData) {
  std::optional<ToolSnapshot> tool;
  std::optional<Item> lower;
  if (toolItemData) {
    tool = ToolSnapshot{toolItemData->Item.Tier, toolItemData->Element, toolItemData->ElementLevel,
                        Utils::GetSpecializationTypesEnum(toolItemData->Item)};
    // Tier 1 has nothing below it, so no drop is prepared. The lookup is done before any change,
    // so a refusal leaves experience, tool and chest as they were.
    if (tool->Tier >= 2) {
      const std::string name = BaseName(tool->Tier - 1, EnumName(tool->Specialization));
      lower = ItemDatabase::GetItemByName(session.Catalogue(), name);
      if (!lower) {
        engine::ErrorLog::Write("Harvest refused: the catalogue has no item " + name + " for the lower-tier drop");
        return;
      }
    }
  }

  PlayerData::AddSpecializationXp(session, Utils::GetSpecializationTypesEnum(item),
                                  GlobalDatas::GetXpPerHarvest(session, item), true);

  int32_t extra = 0;
  if (tool) {
    ItemData* stillHeld = toolItemData;
    toolItemData->Durability -= 1;
    // A tool at durability 1 reaches 0 and is removed. From then on toolItemData must not be used,
    // so stillHeld is nulled and the later steps read the snapshot.
    if (toolItemData->Durability <= 0) {
      Chest::RemoveItem(session, toolItemData, 1);
      stillHeld = nullptr;
      Float(session, Translation("ToolDestroyed"));
    }
    extra = RollEnchantBonus(session, item, *tool, stillHeld);
    if (lower) {
      // The drop may not take the place the harvest's own gain needs.
      const int64_t placesNeeded = (NeedsPlace(session, *lower) ? 1 : 0) + (NeedsPlace(session, item) ? 1 : 0);
      // Draws of 0 to 39 succeed. With one free place and both items needing one, placesNeeded is
      // 2 and the drop is skipped. Zero needed places is tested apart, because an overfull chest
      // has negative FreePlaces and would fail the comparison although both items only join
      // stacks.
      if (Utils::RandomNumber(0, 100) <= 39 && (placesNeeded == 0 || FreePlaces(session) >= placesNeeded)) {
        Chest::AddItem(session, *lower, 1, 0, std::nullopt, 0);
        Float(session, "+1 " + Translation(EnumName(tool->Specialization)) + " T" + std::to_string(tool->Tier - 1));
      }
    }
    PlayerData::UpdateActionsPoints(session, false, 1);
  }

  session.Achievements().CheckHarvestAchievement(item);
  SoundCues::Play(SoundCues::Harvest(item.Subtype, tool.has_value()));
  // Adds 1 to 3 units, depending on the Lightning bonus. The text below says +1 because the bonus
  // has already shown its own.
  Chest::AddItem(session, item, 1 + extra, 0, std::nullopt, 0);
  Float(session, "+1 " + Translation(EnumName(item.Subtype)) + " T" + std::to_string(item.Tier));

  // Only these three kinds have something on the map to refresh; other items, such as farm crops
  // of another subtype, fall through to the quest step.
  switch (item.Subtype) {
    case ItemSubtypes::Mineral:
      WorldManager::DisplayMineButton(session);
      break;
    case ItemSubtypes::Leather:
      WorldManager::AddHuntTile(session);
      break;
    case ItemSubtypes::Wood:
      WorldManager::AddWoodTile(session);
      break;
    default: break;
  }
  session.Services().ValidQuestStep(QuestStep::HarvestResource);
}

}  // namespace game
