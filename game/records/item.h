// One catalogue entry. Items are compared by Id everywhere, never by identity: entries read from a save
// document carry their own copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/records/enums.h"

namespace game {

struct Item {
  int32_t Id = 0;
  int32_t MaxDurability = 0;          // uses of a tool before it breaks; 0 without durability
  std::string Name;                   // unique, in capitals, from the naming scheme of ItemDatabase
  std::optional<std::string> Image;   // picture name; none means Name names the picture
  int32_t Tier = 0;                   // 1 to 6
  int32_t NbCrafts = 0;               // units one craft produces
  int32_t SeedChance = 0;             // seed: percent chance that its crop gives a seed back
  bool IsCraftable = false;
  bool IsEnchantable = false;
  int32_t GrowSpeed = 0;              // seed: grow time in seconds
  ItemTypes Type = ItemTypes::All;
  ItemSubtypes Subtype = ItemSubtypes::Mineral;
  bool Stackable = false;             // units share one chest entry

  bool operator==(const Item&) const = default;
};

}  // namespace game
