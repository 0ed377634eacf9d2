// Crafting: the recipe of every craftable item, the checks of the craft button and the craft itself.
//
// Recipes are not stored in the catalogue: they follow from the item's tier, type and subtype. A craft pays its
// recipe from the chest, adds the product, gives specialization experience, counts achievements, reports
// tutorial steps and spends action points; the player hears of it through the info panel.
// All operations are static and run on the main thread on the record of the session each takes first.
#pragma once

#include <cstdint>

#include "game/crafting/recipe.h"
#include "game/records/enums.h"
#include "game/records/item.h"

namespace game {

class GameSession;

class CraftManager {
 public:
  // The recipe of item, plain (element None or elementLevel 0 or less) or enchanted with element at
  // elementLevel (the enchantment entry comes last). An item no recipe row fits is logged and costs only its
  // enchantment entry, if any.
  static Recipe GetResourcesForCraft(GameSession& session, const Item& item, Elements element, int32_t elementLevel);
  // Whether the recipe is complete and the chest holds every entry in its count now.
  static bool HasResources(GameSession& session, const Recipe& recipe);
  // Action points a craft of item costs: 5 for a tier-1 tool, 1 for anything else.
  static int32_t GetActionPointCost(const Item& item);

  // The craft button. canCraft: the chest held the recipe when the panel was drawn; the chest is checked again
  // anyway, since it may have changed since. Refuses with the first failing check (action points, resources,
  // enchantment tier, craftable, specialization tier, room in the chest), redraws the panel and empties the
  // info line; otherwise crafts.
  static void OnClickCraft(GameSession& session, const Item& item, Elements element, int32_t elementLevel,
                           bool canCraft);
  // Crafts item at once, with no check but one: the recipe is paid whole or not at all, so a craft whose
  // resources have gone is refused with "NoResource" and changes nothing.
  static void DoCraft(GameSession& session, const Item& item, Elements element, int32_t elementLevel);
};

}  // namespace game
