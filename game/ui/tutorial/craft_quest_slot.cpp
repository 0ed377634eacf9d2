/*
 * Picks one slot from the direct children of a craft list, and tells whether the craft card agrees
 * with that pick. Find gathers the matching slots once, then tries the ready marks on them, then
 * their recipes counted against the chest, then plain list order. CardCrafts repeats that search
 * with each shown slot taken as reachable and compares item names. Nothing is kept between calls,
 * and the pointers handed back are to the list's own slots.
 */
#include "game/ui/tutorial/craft_quest_slot.h"

#include <limits>
#include <string>
#include <vector>

#include "game/crafting/craft_manager.h"
#include "game/progression/chest.h"
#include "game/ui/crafting/craft_screen_controller.h"
#include "game/ui/item_slot.h"
#include "game/ui/screen_handles.h"
#include "game/ui/tutorial/quest_targets.h"

namespace game {

namespace {

// Null stands for an inactive slot, one without an ItemSlot and one with no item, so callers need
// a single test.
const Item* ShownItem(const engine::GameObject& slot) {
  const ItemSlot* shown = slot.GetComponent<ItemSlot>();
  return slot.ActiveInHierarchy() && shown && shown->Item ? &*shown->Item : nullptr;
}

// A resource with no chest entry counts as 0 units.
int32_t HeldUnits(GameSession& session, const Item& resource) {
  const ItemData* held = Chest::GetItemData(session, resource);
  return held ? held->Nb : 0;
}

}  // namespace

const engine::GameObject* CraftQuestSlot::Find(GameSession& session, const engine::GameObject& list, std::string_view pattern,
                                               const std::function<bool(const engine::GameObject&)>& reachable) {
  std::vector<const engine::GameObject*> matches;
  for (size_t i = 0; i < list.ChildCount(); ++i) {
    const engine::GameObject& slot = *list.Child(i);
    const Item* item = ShownItem(slot);
    if (item && QuestTargets::NameMatches(item->Name, pattern) && reachable(slot)) matches.push_back(&slot);
  }
  for (const engine::GameObject* slot : matches)
    if (CraftScreenController::IsMarkedReady(*slot)) return slot;

  // None can be made yet: the resource to refine first, for the recipe closest to being made.
  const auto readySlotOf = [&](const std::string& name) -> const engine::GameObject* {
    for (size_t i = 0; i < list.ChildCount(); ++i) {
      const engine::GameObject& slot = *list.Child(i);
      const Item* item = ShownItem(slot);
      if (item && item->Name == name && CraftScreenController::IsMarkedReady(slot) && reachable(slot)) return &slot;
    }
    return nullptr;
  };
  const engine::GameObject* toRefine = nullptr;
  int32_t fewestShort = std::numeric_limits<int32_t>::max();
  for (const engine::GameObject* slot : matches) {
    // The dereference holds because matches took in only slots for which ShownItem was not null.
    const Recipe recipe = CraftManager::GetResourcesForCraft(session, *ShownItem(*slot), Elements::None, 0);
    if (!recipe.IsComplete()) continue;
    int32_t unitsShort = 0;
    const engine::GameObject* refine = nullptr;
    for (const RecipeEntry& entry : recipe.Entries) {
      // Needing 5 with 2 held adds 3 to the shortage; needing 5 with 7 held gives -2 and is
      // skipped, so a surplus never offsets another resource's shortage.
      const int32_t missing = entry.Count - HeldUnits(session, entry.Resource);
      if (missing <= 0) continue;
      unitsShort += missing;
      // The loop goes on after a slot is found, since unitsShort has to cover the whole recipe.
      if (!refine) refine = readySlotOf(entry.Resource.Name);
    }
    // A recipe short of 1 unit with nothing to refine loses to one short of 3 that has a ready
    // slot. On a tie the earlier slot stays.
    if (refine && unitsShort < fewestShort) {
      toRefine = refine;
      fewestShort = unitsShort;
    }
  }
  if (toRefine) return toRefine;
  return matches.empty() ? nullptr : matches.front();
}

bool CraftQuestSlot::CardCrafts(GameSession& session, const engine::GameObject& list, std::string_view pattern) {
  const CraftScreenController* screen = ScreenHandles::Of(session).Craft.Get();
  if (!screen || !screen->Drawn()) return false;
  const CraftScreenController::DrawnPanel& card = *screen->Drawn();
  const engine::GameObject* led = Find(session, list, pattern, [](const engine::GameObject&) { return true; });
  const Item* ledTo = led ? ShownItem(*led) : nullptr;
  if (!ledTo || ledTo->Name != card.Item.Name) return false;
  // Asks with the card's own element and level, not the None and 0 that Find uses, so the check
  // fits the recipe on the card.
  return CraftManager::HasResources(session, CraftManager::GetResourcesForCraft(session, card.Item, card.Element, card.ElementLevel));
}

}  // namespace game
