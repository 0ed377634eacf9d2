// A chest entry held by a slot or a button for later: the pointer into the chest and the entry as it was then.
// Chest pointers stay valid only until the chest gains or loses an entry, so before acting the holder asks
// Get(), which answers the entry only while it is still in the chest and unchanged.
#pragma once

#include <optional>

#include "game/progression/chest.h"
#include "game/records/item_data.h"

namespace game {

class GameSession;

class HeldEntry {
 public:
  HeldEntry() = default;
  // entry may be nullptr or an entry outside the session's chest: Get() then answers nullptr.
  HeldEntry(GameSession& session, const ItemData* entry) : Session(&session) {
    if (!Chest::Holds(session, entry)) return;
    Entry = const_cast<ItemData*>(entry);  // one of the chest's own entries, which the chest lets rules change
    Seen = *Entry;
  }

  ItemData* Get() const { return Entry && Seen && Chest::Holds(*Session, Entry) && *Entry == *Seen ? Entry : nullptr; }

 private:
  GameSession* Session = nullptr;
  ItemData* Entry = nullptr;
  std::optional<ItemData> Seen;
};

}  // namespace game
