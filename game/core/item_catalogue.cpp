#include "game/core/item_catalogue.h"

#include <algorithm>

namespace game {

void ItemCatalogue::IndexByName() const {
  Positions.clear();
  for (size_t position = 0; position < Database.size(); ++position)
    Positions.try_emplace(Database[position].Name, position);  // the first of a name is the one found
  IndexedData = Database.data();
  IndexedSize = Database.size();
}

const Item* ItemCatalogue::Find(std::string_view name) const {
  // A name the index does not know is looked for in the list too (an entry may have changed in place), so a
  // miss is never the index's mistake.
  if (IndexedData != Database.data() || IndexedSize != Database.size()) IndexByName();
  if (const auto found = Positions.find(std::string(name)); found != Positions.end()) {
    if (Database[found->second].Name == name) return &Database[found->second];
  }
  // std::find_if, not std::ranges::find: the browser build's libc++ has no ranges algorithms yet.
  const auto found =
      std::find_if(Database.begin(), Database.end(), [&](const Item& item) { return item.Name == name; });
  if (found == Database.end()) return nullptr;
  IndexByName();
  return &*found;
}

}  // namespace game
