// The chest: the player's ChestItems, one entry per stack of a stackable item and one per unit of any other.
//
// Entries are told apart by identity: the operations hand out pointers into ChestItems, valid until the chest
// next gains or loses an entry. Items inside entries are compared by Id. Adding does not test the capacity:
// the rules that produce goods ask IsChestFull first, while rewards are added regardless.
// All operations are static and run on the main thread on the chest of the session's record (the session comes first).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/records/enums.h"
#include "game/records/item.h"
#include "game/records/item_data.h"

namespace game {

class GameSession;

class Chest {
 public:
  // Adds nb (at least 1) units: onto the first stack of a stackable item already held (which keeps its own
  // power and enchantment), else as one new stack, else as nb entries of one unit each. Returns the entries
  // that received the units, in chest order, and flashes the first of them in a free slot of the loot strip.
  static std::vector<ItemData*> AddItem(GameSession& session, const Item& item, int32_t nb, int32_t power,
                                        std::optional<Elements> element, int32_t elementLevel);
  // The same for the catalogue item of that name (in any letter case). Throws GameError when the catalogue has
  // no item of that name.
  static std::vector<ItemData*> AddItem(GameSession& session, std::string_view name, int32_t nb, int32_t power,
                                        std::optional<Elements> element, int32_t elementLevel);
  static std::vector<ItemData*> DoAddItem(GameSession& session, const Item& item, int32_t nb, int32_t power,
                                          std::optional<Elements> element, int32_t elementLevel);

  // Takes nb units off this very entry; nb at or above its units removes the entry. An entry that is not in the
  // chest is left alone.
  static void RemoveItem(GameSession& session, const ItemData* entry, int32_t nb);
  static void DoRemoveItem(GameSession& session, const ItemData* entry, int32_t nb);

  // The first entry of the item, or none. Meant for stackable items: for any other item the log is told that
  // only the first of its entries is looked at.
  static ItemData* GetItemData(GameSession& session, const Item& item);
  // Whether the first entry of the item holds at least nb units (so a non-stackable item with nb above 1 is
  // never held). Logs the same warning as GetItemData for a non-stackable item.
  static bool HasItem(GameSession& session, const Item& item, int32_t nb);
  // Whether every unlocked place holds an entry; new units of an item already stacked in the chest always fit.
  static bool IsChestFull(GameSession& session, const Item& item);

  // The entries sorted by their item's Type, then Subtype, then Tier (by number; ties keep chest order), only
  // those of Type filter unless filter is All.
  static std::vector<ItemData*> GetChestItems(GameSession& session, ItemTypes filter);
  // The equipped entries in chest order, without tools when noTool is set.
  static std::vector<ItemData*> GetEquippedItems(GameSession& session, bool noTool);
  // The first equipped entry whose item has that Type and Subtype, or none.
  static ItemData* GetItemTypeEquipped(GameSession& session, ItemTypes type, ItemSubtypes subtype);

  // Crowns for one unit: a tool's uses left plus 10 per tier, half an armour piece's or weapon's power (at
  // least 1), any other item's tier.
  static int32_t GetSellPrice(const ItemData& entry);
  // Sells one unit of a chest entry, the sell button's action. Refused with a message before the tutorial
  // reaches selling, and for equipped gear while a dungeon run is pending.
  static void SellItem(GameSession& session, ItemData* entry);
  // A piece of equipment or a tool is worth keeping, so its sale is asked once before it is made: the question
  // the sell button asks then ("SellConfirm", naming the item and its price), or none when the entry sells at
  // once.
  static std::optional<std::string> SaleQuestion(const ItemData& entry);

  // Whether entry is one of the chest's own entries (the very entry, not an equal one).
  static bool Holds(GameSession& session, const ItemData* entry);
};

}  // namespace game
