/*
 * Returns the crafting room to having no craft screen installed.
 */
#include "game/crafting/crafting_state.h"

#include "game/crafting/craft_screen.h"

namespace game {

void CraftingState::Reset() { CraftScreen::Install(nullptr); }

}  // namespace game
