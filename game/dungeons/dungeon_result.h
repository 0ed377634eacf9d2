// What a finished dungeon run gave or took, as the result panel shows it: a title, a text and one slot a line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/color.h"
#include "game/records/item_data.h"

namespace game {

struct DungeonResult {
  // One slot of the result panel: a template of "Prefabs/ItemSlots/", the entry it shows (none for the crowns
  // and the chest place, whose templates carry their own picture) and its text.
  struct Slot {
    std::string Template;
    std::optional<ItemData> Entry;
    std::string Text;
    std::optional<Color> TextColour;
    bool OnlyInfo = false;  // lost gear: a tap describes it and offers nothing
  };

  bool IsVictory = false;
  std::string Title;  // translated
  std::string Text;   // translated
  std::vector<Slot> Slots;
};

}  // namespace game
