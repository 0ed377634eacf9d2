/*
 * Adds, removes, finds, lists and sells the entries of the record's ChestItems vector. Both
 * AddItem forms end in DoAddItem, which fills a stack or appends entries and then shows the gain
 * in the loot strip. Removal and sale first ask Holds whether the pointer they were given is still
 * an entry of the chest. Since the pointers handed out lead straight into the vector, an operation
 * that adds or erases entries must come after the last use of older ones.
 */
#include "game/progression/chest.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/platform/error_log.h"
#include "engine/platform/localization_table.h"
#include "game/core/game_error.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/quest_step.h"
#include "game/core/sound_cues.h"
#include "game/core/utils.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {

namespace {

std::vector<ItemData>& ChestItems(GameSession& session) { return session.Record().ChestItems; }

// Only the Id counts: two entries with different power or enchantment are the same item here.
bool SameItem(const ItemData& entry, const Item& item) { return entry.Item.Id == item.Id; }

ItemData* FirstEntryOf(GameSession& session, const Item& item) {
  auto& chest = ChestItems(session);
  auto found = std::find_if(chest.begin(), chest.end(), [&](const ItemData& e) { return SameItem(e, item); });
  return found == chest.end() ? nullptr : &*found;
}

// The count text of a loot slot: the units added for a stack, else the entry's own count text.
std::string LootText(const Item& item, int32_t nb, const ItemData& entry) {
  return item.Stackable ? std::to_string(nb) : Utils::GetItemCountText(entry);
}

void ShowInLootStrip(GameSession& session, const Item& item, int32_t nb, const ItemData& entry) {
  GameServices& services = session.Services();
  const std::optional<int32_t> position = services.FirstFreeLootSlot();
  // With no free slot the gain is not shown, but the units are already in the chest.
  if (!position) return;
  // Later slots stay up longer, so a burst of additions leaves the strip one slot at a time.
  const float hideAfterSeconds = 2.0f + 0.5f * static_cast<float>(*position);
  // Slot 0 hides after 2 seconds and slot 3 after 3.5.
  services.ShowLoot(*position, entry, LootText(item, nb, entry), Utils::GetItemEnchantColor(&entry), hideAfterSeconds);
}

// The translation key of an item's kind: its Subtype name then its Type name ("LightArmor", "WoodResource").
std::string ItemKindKey(const Item& item) {
  return std::string(EnumName(item.Subtype)) + std::string(EnumName(item.Type));
}

}  // namespace

std::vector<ItemData*> Chest::AddItem(GameSession& session, const Item& item, int32_t nb, int32_t power,
                                      std::optional<Elements> element, int32_t elementLevel) {
  return DoAddItem(session, item, nb, power, element, elementLevel);
}

std::vector<ItemData*> Chest::AddItem(GameSession& session, std::string_view name, int32_t nb, int32_t power,
                                      std::optional<Elements> element, int32_t elementLevel) {
  // An unknown name throws before the chest is touched, so a failed call adds nothing.
  const std::optional<Item> item = ItemDatabase::GetItemByName(session.Catalogue(), name);
  if (!item) throw GameError("Chest::AddItem: the catalogue has no item named \"" + std::string(name) + "\"");
  return DoAddItem(session, *item, nb, power, element, elementLevel);
}

std::vector<ItemData*> Chest::DoAddItem(GameSession& session, const Item& item, int32_t nb, int32_t power,
                                        std::optional<Elements> element, int32_t elementLevel) {
  auto& chest = ChestItems(session);
  std::vector<ItemData*> received;
  // The stackable test comes first, which also keeps HasItem from logging its warning for other
  // items. A first entry with no units left does not count as held, and a new stack is made then.
  if (item.Stackable && HasItem(session, item, 1)) {
    ItemData* stack = GetItemData(session, item);
    // Only the count grows: the power, element and elementLevel passed in are not used for an
    // existing stack.
    stack->Nb += nb;
    received.push_back(stack);
  } else if (item.Stackable) {
    received.push_back(&chest.emplace_back(item, nb, power, element, elementLevel));
  } else {
    // Appending may move the entries: take the addresses once every unit is in.
    const size_t first = chest.size();
    // Each unit gets its own entry, so that it can be equipped, worn and sold apart from the
    // others.
    for (int32_t unit = 0; unit < nb; ++unit) chest.emplace_back(item, 1, power, element, elementLevel);
    for (size_t i = first; i < chest.size(); ++i) received.push_back(&chest[i]);
  }
  // An nb of 0 for a non-stackable item leaves received empty, and front() would then have no
  // element to return. Several units still take one slot of the strip.
  if (!received.empty()) ShowInLootStrip(session, item, nb, *received.front());
  return received;
}

void Chest::RemoveItem(GameSession& session, const ItemData* entry, int32_t nb) { DoRemoveItem(session, entry, nb); }

void Chest::DoRemoveItem(GameSession& session, const ItemData* entry, int32_t nb) {
  // The pointer subtraction below is valid only for an address inside this vector, so this test
  // has to come first.
  if (!Holds(session, entry)) return;
  auto& chest = ChestItems(session);
  // Turns the pointer into an iterator: an entry two places after data() becomes begin() + 2.
  const auto held = chest.begin() + (entry - chest.data());
  // Taking 3 of 5 units leaves 2; taking 5 or more erases the entry, so this function leaves no
  // entry with 0 units.
  if (nb < held->Nb) {
    held->Nb -= nb;
  } else {
    // The entries behind it move down one place, so pointers to them must be fetched again.
    chest.erase(held);
  }
}

ItemData* Chest::GetItemData(GameSession& session, const Item& item) {
  if (!item.Stackable) engine::ErrorLog::Write("@todo :ITEM NON STACKable, bien vérifier de récupérer le bon!!!");
  return FirstEntryOf(session, item);
}

bool Chest::HasItem(GameSession& session, const Item& item, int32_t nb) {
  if (!item.Stackable) engine::ErrorLog::Write("@todo : ITEM NON STACKable, bien vérifier de récupérer le bon!!!");
  const ItemData* first = FirstEntryOf(session, item);
  // Units are not added up over several entries: two entries of 3 units do not satisfy an nb of 5.
  return first && first->Nb >= nb;
}

bool Chest::IsChestFull(GameSession& session, const Item& item) {
  // The size is cast to a signed type so that the comparison with the record's number is a signed
  // one.
  if (static_cast<int64_t>(ChestItems(session).size()) < session.Record().NbChestSlotsUnlocked) return false;
  return !(item.Stackable && HasItem(session, item, 1));
}

std::vector<ItemData*> Chest::GetChestItems(GameSession& session, ItemTypes filter) {
  std::vector<ItemData*> view;
  for (ItemData& entry : ChestItems(session)) {
    if (filter == ItemTypes::All || entry.Item.Type == filter) view.push_back(&entry);
  }
  // The view holds pointers, so sorting it leaves the chest's own order alone. The sort must be
  // stable for entries with equal Type, Subtype and Tier to keep that order.
  std::stable_sort(view.begin(), view.end(), [](const ItemData* a, const ItemData* b) {
    return std::tuple(a->Item.Type, a->Item.Subtype, a->Item.Tier) <
           std::tuple(b->Item.Type, b->Item.Subtype, b->Item.Tier);
  });
  return view;
}

std::vector<ItemData*> Chest::GetEquippedItems(GameSession& session, bool noTool) {
  std::vector<ItemData*> equipped;
  for (ItemData& entry : ChestItems(session)) {
    // An equipped tool is left out only when noTool is set; other equipped entries pass either
    // way.
    if (entry.IsEquipped && !(noTool && entry.Item.Type == ItemTypes::Tool)) equipped.push_back(&entry);
  }
  return equipped;
}

ItemData* Chest::GetItemTypeEquipped(GameSession& session, ItemTypes type, ItemSubtypes subtype) {
  for (ItemData& entry : ChestItems(session)) {
    if (entry.IsEquipped && entry.Item.Type == type && entry.Item.Subtype == subtype) return &entry;
  }
  return nullptr;
}

int32_t Chest::GetSellPrice(const ItemData& entry) {
  // A tool of tier 2 with 40 uses left sells for 40 + 20 = 60 crowns.
  if (entry.Item.Type == ItemTypes::Tool) return entry.Durability + 10 * entry.Item.Tier;
  // Whole-number division: a power of 7 gives 3, and a power of 1 gives 0, which is raised to 1.
  if (ItemDatabase::IsArmorOrWeapon(entry.Item)) return std::max(entry.Power / 2, 1);
  return entry.Item.Tier;
}

void Chest::SellItem(GameSession& session, ItemData* entry) {
  // The sell button holds the entry it was shown for; once that entry has left the chest there is nothing left
  // to sell, and paying for it would create crowns from nothing.
  if (!Holds(session, entry)) {
    engine::ErrorLog::Write("Chest::SellItem: the entry to sell is no longer in the chest; nothing was sold");
    return;
  }
  GameServices& services = session.Services();
  // Both refusals return before crowns or chest change, so a refused sale leaves no trace in the
  // record.
  if (session.Record().TutorialStep < StepNumber(QuestStep::HarvestCrop)) {
    SoundCues::Play(SoundCues::Refuse);
    services.ShowInfoPanel(InfoPanelRequest::Message(Translation("TutorialNeeded")));
    return;
  }
  if (PlayerData::IsDungeonPending(session) && entry->IsEquipped) {
    SoundCues::Play(SoundCues::Refuse);
    services.ShowInfoPanel(InfoPanelRequest::Message(Translation("DungeonPending")));
    return;
  }
  const Item sold = entry->Item;  // the entry may leave the chest below
  // The price depends on the entry's durability or power, so it is read while the entry is still
  // there.
  const int32_t price = GetSellPrice(*entry);
  PlayerData::UpdateCrowns(session, true, price);
  // Unequipped while the pointer is still good, since the removal below may erase the entry. In a
  // stack of several units the entry stays, no longer equipped.
  PlayerData::UnequipItem(*entry);
  DoRemoveItem(session, entry, 1);

  SoundCues::Play(SoundCues::Sale);
  services.ShowInfoPanel(InfoPanelRequest::Message(Translation("YouSold") + " " + Translation(ItemKindKey(sold)) +
                                                   Mark("!") + "\n\n(+" + CrownsText(price) + ")"));
  // The header and the gear views are refreshed last, once crowns and chest have their new values.
  services.DisplayHeader();
  PlayerData::RefreshGearViews(session);
}

std::optional<std::string> Chest::SaleQuestion(const ItemData& entry) {
  // Anything that is neither armour, weapon nor tool sells without a question.
  if (!ItemDatabase::IsArmorOrWeapon(entry.Item) && entry.Item.Type != ItemTypes::Tool) return std::nullopt;
  // Uses GetSellPrice as SellItem does, so the price asked about is the one paid as long as the
  // entry does not change in between.
  return engine::ReplaceAll(engine::ReplaceAll(Translation("SellConfirm"), "{ITEM}", Translation(ItemKindKey(entry.Item))),
                            "{CROWNS}", CrownsText(GetSellPrice(entry)));
}

bool Chest::Holds(GameSession& session, const ItemData* entry) {
  const auto& chest = ChestItems(session);
  // Compares addresses and never reads through entry, so a null pointer simply gives false.
  return std::any_of(chest.begin(), chest.end(), [&](const ItemData& held) { return &held == entry; });
}

}  // namespace game
