/*
 * Clears the background flag directly, without rescheduling or calling the provider.
 */
#include "game/notifications/notifications_state.h"

#include "game/notifications/notifications.h"

namespace game {

void NotificationsState::Reset() { Notifications::InBackground = false; }

}  // namespace game
