// The item catalogue a session plays with, in the order the web API sent it, and its index by name. The
// session holds one; ItemDatabase loads it and answers every question about it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/records/item.h"

namespace game {

class ItemCatalogue {
 public:
  // The entries; empty until loaded. Rules only read them.
  std::vector<Item> Database;

  // The first entry named exactly name (already in capitals), found through the index; nullptr when there is
  // none. Valid until the entries next change.
  const Item* Find(std::string_view name) const;

 private:
  // The positions by name, and the list they were taken from: the index follows the entries, built again
  // whenever the list moved or changed length, or when what it says no longer holds.
  void IndexByName() const;
  mutable std::unordered_map<std::string, size_t> Positions;
  mutable const Item* IndexedData = nullptr;
  mutable size_t IndexedSize = 0;
};

}  // namespace game
