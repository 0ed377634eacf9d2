/*
 * Builds the two texts of the info panel from an item and, where there is one, the owned entry.
 * Describe writes the shared tier and type lines first, then branches on the item's kind to add
 * further detail lines or to fill the placeholders of a descriptive text. Many translation keys
 * are put together from enum names, so a renamed enum value needs its keys renamed in the language
 * files too.
 */
#include "game/ui/item_description.h"

#include "engine/platform/localization_table.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/progression/item_data_power.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/world/farm_manager.h"

namespace game {

namespace {

std::string Name(auto value) { return std::string(EnumName(value)); }

// "Light armour" where the table names the pair, else "Armour | Light".
std::string TypeLabel(const Item& item) {
  // The joined key has the subtype first and then the type, while the fallback shows the type
  // first. The lookup returns an optional, so a pair the table lacks can be told apart and built
  // from its two separate words.
  if (std::optional<std::string> pair = Utils::GetTranslationText(Name(item.Subtype) + Name(item.Type))) return *pair;
  return Translation(Name(item.Type)) + " | " + Translation(Name(item.Subtype));
}

// With no entry there are no rolled values to show, so a tool gets its full durability and other
// gear its possible power range. With an entry the figures are that piece's own.
std::string EquipmentLines(GameSession& session, const Item& item, const ItemData* entry) {
  const bool tool = item.Type == ItemTypes::Tool;
  if (!entry) {
    if (tool) return Translation("Durability") + Mark(":") + " " + std::to_string(item.MaxDurability);
    return Translation("Power") + Mark(":") + " " + std::to_string(ItemDataPower::GetItemPowerMin(session, item)) +
           "-" + std::to_string(ItemDataPower::GetItemPowerMax(session, item));
  }
  // Tools return here, so they get no defence, enchantment or power line.
  if (tool)
    return Translation("Durability") + Mark(":") + " " + std::to_string(entry->Durability) + "/" +
           std::to_string(item.MaxDurability);
  std::string lines;
  if (item.Type != ItemTypes::Weapon)
    lines += Translation("Defense") + Translation(Name(item.Subtype) + "Defense") + "\n";
  if (entry->Element != Elements::None)
    lines += Translation("Enchantment") + Mark(":") + " " + Translation(Name(entry->Element)) + " " +
             std::to_string(entry->ElementLevel) + "\n";
  // The element level is appended straight after the P: power 120 at level 2 reads "120P2", and at
  // level 0 just "120P".
  lines += Translation("Power") + Mark(":") + " " + std::to_string(entry->Power) + "P";
  if (entry->ElementLevel >= 1) lines += std::to_string(entry->ElementLevel);
  return lines;
}

}  // namespace

std::string ItemDescription::NameOf(const Item& item) { return TypeLabel(item); }

ItemDescription ItemDescription::Describe(GameSession& session, const Item& item, const ItemData* entry) {
  ItemDescription said;
  // An item of tier 0 gets no tier line.
  if (item.Tier > 0) said.Details += Translation("Tier") + " " + std::to_string(item.Tier) + "\n";
  said.Details += Translation("Type") + Mark(":") + " " + TypeLabel(item) + "\n";
  const std::string tier = std::to_string(item.Tier);
  switch (item.Type) {
    case ItemTypes::Companion:
      said.Info = engine::ReplaceAll(engine::ReplaceAll(Translation("InfoCompanion"), "{FLOOR}", tier), "{DUNGEON}",
                          Translation(Name(item.Subtype) + "Dungeon"));
      break;
    case ItemTypes::Seed:
      said.Details += Translation("GrowSpeed") + Mark(":") + " " + Utils::GetTimeFromSeconds(FarmManager::GetGrowSpeed(item)) + "\n" +
                      Translation("SeedChance") + Mark(":") + " " + std::to_string(item.SeedChance) + "%\n";
      break;
    case ItemTypes::Resource:
      // A base resource's text names its own tier and the next: tier 3 fills {TIER} with "3-T4".
      // Other resources get the plain number.
      if (ItemDatabase::IsBaseResource(item))
        said.Info = engine::ReplaceAll(engine::ReplaceAll(Translation("InfoBaseResource"), "{TIER}",
                                    tier + "-T" + std::to_string(item.Tier + 1)),
                            "{TOOL}", Translation(Name(item.Subtype) + "Tool"));
      else
        said.Info = engine::ReplaceAll(engine::ReplaceAll(Translation("InfoResource"), "{TIER}", tier), "{RESOURCE}",
                            Translation(Name(item.Subtype)));
      break;
    default:
      // Kinds that are not equippable keep just the lines written above the switch.
      if (ItemDatabase::IsEquippable(item)) said.Details += EquipmentLines(session, item, entry);
      break;
  }
  return said;
}

}  // namespace game
