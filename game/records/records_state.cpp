/*
 * Resets the records' shared state through the one Player instance.
 */
#include "game/records/records_state.h"

#include "game/records/player.h"

namespace game {

void RecordsState::Reset() {
  Player::ResetInstance();
}

}  // namespace game
