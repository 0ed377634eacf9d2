// The words the info panel says about an item: the detail lines (tier, type, and by kind the growing time,
// defence, enchantment, power or durability) and the descriptive line under them (what a companion token,
// a resource is for). An owned entry describes that very piece; without one the catalogue item is described
// (a crafted piece's power range, a tool's full durability). Every key is read in the current language; a
// missing translation shows as nothing.
#pragma once

#include <string>

#include "game/records/item.h"
#include "game/records/item_data.h"

namespace game {

class GameSession;

struct ItemDescription {
  std::string Details;  // the detail lines, each ending in a line break except a closing power/durability line
  std::string Info;     // the descriptive line; empty for most kinds

  // entry may be nullptr (a catalogue item); when given it is the entry of item.
  static ItemDescription Describe(GameSession& session, const Item& item, const ItemData* entry);
  // The item's name as the player reads it: "Light armour" where the table names the pair, else "Armour | Light".
  static std::string NameOf(const Item& item);
};

}  // namespace game
