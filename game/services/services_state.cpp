/*
 * Delegates the whole reset to RemoteSettings, which holds that shared state.
 */
#include "game/services/services_state.h"

#include "game/services/remote_settings.h"

namespace game {

void ServicesState::Reset() {
  RemoteSettings::Reset();
}

}  // namespace game
