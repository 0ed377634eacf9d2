// A chest entry held by a slot or a button for later: the pointer into the chest and the entry as it was then.
// Chest pointers stay valid only until the chest gains or loses an entry, so before acting the holder asks
// Get(), which answers the entry only while it is still in the chest and unchanged.
#pragma once

#include <optional>

#include "game/progression/chest.h"
#include "game/records/item_data.h"

namespace game {

class HeldEntry {
 public:
  HeldEntry() = default;
  // entry may be nullptr or an entry outside the chest: Get() then answers nullptr.
  explicit HeldEntry(const ItemData* entry) {
    if (!Chest::Holds(entry)) return;
    Entry = const_cast<ItemData*>(entry);  // one of the chest's own entries, which the chest lets rules change
    Seen = *Entry;
  }

  ItemData* Get() const { return Entry && Seen && Chest::Holds(Entry) && *Entry == *Seen ? Entry : nullptr; }

 private:
  ItemData* Entry = nullptr;
  std::optional<ItemData> Seen;
};

}  // namespace game
