// What one craft costs: the catalogue resources and their counts, in the order the recipe rule adds them (the
// craft panel shows them in that order and a craft takes them in that order). No resource occurs twice.
//
// A recipe can name a resource the catalogue lacks (a catalogue with a missing row). Such a recipe is
// incomplete: it keeps the names it could not find, the craft list dims it and a craft of it is refused, so a
// missing row never makes a craft cheaper or free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/records/item.h"

namespace game {

struct RecipeEntry {
  Item Resource;
  int32_t Count = 0;  // always 1 or more
};

// An entry whose resource the catalogue does not hold, by the name the rule built.
struct MissingResource {
  std::string Name;
  int32_t Count = 0;
};

struct Recipe {
  std::vector<RecipeEntry> Entries;
  std::vector<MissingResource> MissingResources;

  bool IsComplete() const { return MissingResources.empty(); }
  // No resources at all, and none missing: the craft costs nothing.
  bool IsFree() const { return Entries.empty() && IsComplete(); }
  // The number of entries the rule asked for, found or not: what the craft panel lays out.
  size_t EntryCount() const { return Entries.size() + MissingResources.size(); }
};

}  // namespace game
