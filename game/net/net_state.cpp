/*
 * Sets the shared web API client's instance back to null.
 */
#include "game/net/net_state.h"

#include "game/net/api_connect.h"

namespace game {

void NetState::Reset() {
  ApiConnect::SetInstance(nullptr);
}

}  // namespace game
