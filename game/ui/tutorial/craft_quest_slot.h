// Where a crafting quest's marker goes on the craft screen, so it leads to a craft the player can make: the
// card's craft button only while the recipe it shows can be crafted, and in the list the wanted item that can be
// crafted now, else a resource it is short of that can be refined now.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/game_object.h"
#include "game/core/game_session.h"

namespace game {

class CraftQuestSlot {
 public:
  // Of the slots of the craft list shown and passing reachable whose item matches pattern ("T1_*_WEAPON"): the
  // first whose recipe can be crafted now; else, of the matching recipes, the one short of the fewest units, by
  // the list's slot of its first short resource that can be refined now; else the first match. Nullptr when no
  // slot matches.
  static const engine::GameObject* Find(GameSession& session, const engine::GameObject& list, std::string_view pattern,
                                        const std::function<bool(const engine::GameObject&)>& reachable);
  // Whether the craft card shows a recipe the chest holds now, so its button crafts, of the item the list's Find
  // leads to for pattern (the wanted item, or the resource to refine first).
  static bool CardCrafts(GameSession& session, const engine::GameObject& list, std::string_view pattern);
};

}  // namespace game
