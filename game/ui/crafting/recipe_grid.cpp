/*
 * Chooses slot template, cell size and row length by testing the entry count against rising
 * limits.
 */
#include "game/ui/crafting/recipe_grid.h"

namespace game {

std::optional<RecipeGrid> RecipeGrid::For(size_t entryCount) {
  // Zero has to be caught first, as it would also pass the next test.
  if (entryCount == 0) return std::nullopt;
  if (entryCount <= 4) return RecipeGrid{"ItemSlot", 64, 4};
  if (entryCount <= 6) return RecipeGrid{"ItemSlotSmall", 50, 3};
  return RecipeGrid{"ItemSlotSmall", 50, 4};
}

}  // namespace game
