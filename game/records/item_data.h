// One chest entry, owned by the player's ChestItems list.
#pragma once

#include <cstdint>
#include <optional>

#include "game/records/enums.h"
#include "game/records/item.h"

namespace game {

struct ItemData {
  game::Item Item;
  int32_t Durability = 0;   // uses left (tools)
  int32_t Power = 0;        // armour and weapons; 0 for other items
  int32_t Nb = 0;           // units; always 1 for a non-stackable item
  bool IsEquipped = false;
  Elements Element = Elements::None;
  int32_t ElementLevel = 0;

  // The element is kept only for a real enchantment: a level above 0 with an element given.
  ItemData(game::Item item, int32_t nb, int32_t power, std::optional<Elements> element, int32_t elementLevel)
      : Item(std::move(item)), Durability(Item.MaxDurability), Power(power), Nb(nb) {
    if (elementLevel > 0 && element) {
      Element = *element;
      ElementLevel = elementLevel;
    }
  }

  bool operator==(const ItemData&) const = default;
};

}  // namespace game
