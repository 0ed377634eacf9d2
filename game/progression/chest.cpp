#include "game/progression/chest.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/platform/error_log.h"
#include "engine/platform/localization_table.h"
#include "game/core/quest_step.h"
#include "game/core/game_error.h"
#include "game/core/game_services.h"
#include "game/core/item_database.h"
#include "game/core/sound_cues.h"
#include "game/core/utils.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {

namespace {

std::vector<ItemData>& ChestItems() { return Player::Instance().ChestItems; }

bool SameItem(const ItemData& entry, const Item& item) { return entry.Item.Id == item.Id; }

ItemData* FirstEntryOf(const Item& item) {
  auto& chest = ChestItems();
  auto found = std::find_if(chest.begin(), chest.end(), [&](const ItemData& e) { return SameItem(e, item); });
  return found == chest.end() ? nullptr : &*found;
}

// The count text of a loot slot: the units added for a stack, else the entry's own count text.
std::string LootText(const Item& item, int32_t nb, const ItemData& entry) {
  return item.Stackable ? std::to_string(nb) : Utils::GetItemCountText(entry);
}

void ShowInLootStrip(const Item& item, int32_t nb, const ItemData& entry) {
  GameServices& services = GameServices::Current();
  const std::optional<int32_t> position = services.FirstFreeLootSlot();
  if (!position) return;
  // Later slots stay up longer, so a burst of additions leaves the strip one slot at a time.
  const float hideAfterSeconds = 2.0f + 0.5f * static_cast<float>(*position);
  services.ShowLoot(*position, entry, LootText(item, nb, entry), Utils::GetItemEnchantColor(&entry), hideAfterSeconds);
}

// The translation key of an item's kind: its Subtype name then its Type name ("LightArmor", "WoodResource").
std::string ItemKindKey(const Item& item) {
  return std::string(EnumName(item.Subtype)) + std::string(EnumName(item.Type));
}

}  // namespace

std::vector<ItemData*> Chest::AddItem(const Item& item, int32_t nb, int32_t power, std::optional<Elements> element,
                                      int32_t elementLevel) {
  return DoAddItem(item, nb, power, element, elementLevel);
}

std::vector<ItemData*> Chest::AddItem(std::string_view name, int32_t nb, int32_t power, std::optional<Elements> element,
                                      int32_t elementLevel) {
  const std::optional<Item> item = ItemDatabase::GetItemByName(name);
  if (!item) throw GameError("Chest::AddItem: the catalogue has no item named \"" + std::string(name) + "\"");
  return DoAddItem(*item, nb, power, element, elementLevel);
}

std::vector<ItemData*> Chest::DoAddItem(const Item& item, int32_t nb, int32_t power, std::optional<Elements> element,
                                        int32_t elementLevel) {
  auto& chest = ChestItems();
  std::vector<ItemData*> received;
  if (item.Stackable && HasItem(item, 1)) {
    ItemData* stack = GetItemData(item);
    stack->Nb += nb;
    received.push_back(stack);
  } else if (item.Stackable) {
    received.push_back(&chest.emplace_back(item, nb, power, element, elementLevel));
  } else {
    // Appending may move the entries: take the addresses once every unit is in.
    const size_t first = chest.size();
    for (int32_t unit = 0; unit < nb; ++unit) chest.emplace_back(item, 1, power, element, elementLevel);
    for (size_t i = first; i < chest.size(); ++i) received.push_back(&chest[i]);
  }
  if (!received.empty()) ShowInLootStrip(item, nb, *received.front());
  return received;
}

void Chest::RemoveItem(const ItemData* entry, int32_t nb) { DoRemoveItem(entry, nb); }

void Chest::DoRemoveItem(const ItemData* entry, int32_t nb) {
  if (!Holds(entry)) return;
  auto& chest = ChestItems();
  const auto held = chest.begin() + (entry - chest.data());
  if (nb < held->Nb) {
    held->Nb -= nb;
  } else {
    chest.erase(held);
  }
}

ItemData* Chest::GetItemData(const Item& item) {
  if (!item.Stackable) engine::ErrorLog::Write("@todo :ITEM NON STACKable, bien vérifier de récupérer le bon!!!");
  return FirstEntryOf(item);
}

bool Chest::HasItem(const Item& item, int32_t nb) {
  if (!item.Stackable) engine::ErrorLog::Write("@todo : ITEM NON STACKable, bien vérifier de récupérer le bon!!!");
  const ItemData* first = FirstEntryOf(item);
  return first && first->Nb >= nb;
}

bool Chest::IsChestFull(const Item& item) {
  if (static_cast<int64_t>(ChestItems().size()) < Player::Instance().NbChestSlotsUnlocked) return false;
  return !(item.Stackable && HasItem(item, 1));
}

std::vector<ItemData*> Chest::GetChestItems(ItemTypes filter) {
  std::vector<ItemData*> view;
  for (ItemData& entry : ChestItems()) {
    if (filter == ItemTypes::All || entry.Item.Type == filter) view.push_back(&entry);
  }
  std::stable_sort(view.begin(), view.end(), [](const ItemData* a, const ItemData* b) {
    return std::tuple(a->Item.Type, a->Item.Subtype, a->Item.Tier) <
           std::tuple(b->Item.Type, b->Item.Subtype, b->Item.Tier);
  });
  return view;
}

std::vector<ItemData*> Chest::GetEquippedItems(bool noTool) {
  std::vector<ItemData*> equipped;
  for (ItemData& entry : ChestItems()) {
    if (entry.IsEquipped && !(noTool && entry.Item.Type == ItemTypes::Tool)) equipped.push_back(&entry);
  }
  return equipped;
}

ItemData* Chest::GetItemTypeEquipped(ItemTypes type, ItemSubtypes subtype) {
  for (ItemData& entry : ChestItems()) {
    if (entry.IsEquipped && entry.Item.Type == type && entry.Item.Subtype == subtype) return &entry;
  }
  return nullptr;
}

int32_t Chest::GetSellPrice(const ItemData& entry) {
  if (entry.Item.Type == ItemTypes::Tool) return entry.Durability + 10 * entry.Item.Tier;
  if (ItemDatabase::IsArmorOrWeapon(entry.Item)) return std::max(entry.Power / 2, 1);
  return entry.Item.Tier;
}

void Chest::SellItem(ItemData* entry) {
  // The sell button holds the entry it was shown for; once that entry has left the chest there is nothing left
  // to sell, and paying for it would create crowns from nothing.
  if (!Holds(entry)) {
    engine::ErrorLog::Write("Chest::SellItem: the entry to sell is no longer in the chest; nothing was sold");
    return;
  }
  GameServices& services = GameServices::Current();
  if (Player::Instance().TutorialStep < StepNumber(QuestStep::HarvestCrop)) {
    SoundCues::Play(SoundCues::Refuse);
    services.ShowInfoPanel(InfoPanelRequest::Message(Translation("TutorialNeeded")));
    return;
  }
  if (PlayerData::IsDungeonPending() && entry->IsEquipped) {
    SoundCues::Play(SoundCues::Refuse);
    services.ShowInfoPanel(InfoPanelRequest::Message(Translation("DungeonPending")));
    return;
  }
  const Item sold = entry->Item;  // the entry may leave the chest below
  const int32_t price = GetSellPrice(*entry);
  PlayerData::UpdateCrowns(true, price);
  PlayerData::UnequipItem(*entry);
  DoRemoveItem(entry, 1);

  SoundCues::Play(SoundCues::Sale);
  services.ShowInfoPanel(InfoPanelRequest::Message(Translation("YouSold") + " " + Translation(ItemKindKey(sold)) +
                                                   Mark("!") + "\n\n(+" + CrownsText(price) + ")"));
  services.DisplayHeader();
  PlayerData::RefreshGearViews();
}

std::optional<std::string> Chest::SaleQuestion(const ItemData& entry) {
  if (!ItemDatabase::IsArmorOrWeapon(entry.Item) && entry.Item.Type != ItemTypes::Tool) return std::nullopt;
  return engine::ReplaceAll(engine::ReplaceAll(Translation("SellConfirm"), "{ITEM}", Translation(ItemKindKey(entry.Item))),
                            "{CROWNS}", CrownsText(GetSellPrice(entry)));
}

bool Chest::Holds(const ItemData* entry) {
  const auto& chest = ChestItems();
  return std::any_of(chest.begin(), chest.end(), [&](const ItemData& held) { return &held == entry; });
}

}  // namespace game
