/*
 * Empties the item choice that PlayerData keeps as static state.
 */
#include "game/progression/progression_state.h"

#include "game/progression/player_data.h"

namespace game {

void ProgressionState::Reset() {
  PlayerData::ItemSelected.reset();
}

}  // namespace game
