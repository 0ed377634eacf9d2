// How the craft panel lays out a recipe of a number of entries: none shows the panel's own text instead of a
// grid, up to 4 take large slots four a row, 5 or 6 small slots three a row, 7 or more small slots four a row.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

struct RecipeGrid {
  std::string_view SlotTemplate;  // under "Prefabs/ItemSlots/"
  float CellSize = 0;             // square cells
  int CellsPerRow = 0;

  // None for an empty recipe: the grid keeps its settings.
  static std::optional<RecipeGrid> For(size_t entryCount);

  bool operator==(const RecipeGrid&) const = default;
};

}  // namespace game
