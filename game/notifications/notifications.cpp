/*
 * Connects the player's record and stored choice to the push provider. Changing the choice or
 * losing the focus leads to RescheduleNotifications, while Tick passes on the time and the
 * background flag.
 */
#include "game/notifications/notifications.h"

#include "engine/platform/push_notifications.h"
#include "engine/platform/settings.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/notifications/notification_schedule.h"

namespace game {

void Notifications::RescheduleNotifications(GameSession& session) {
  // When notifications are off, an empty list is still handed over, so that the provider is left
  // with nothing to show.
  engine::PushNotifications::Current().Schedule(
      IsEnabled() ? NotificationSchedule::ForPlayer(session.Catalogue(), session.Record())
                  : std::vector<engine::PushNotification>{});
}

bool Notifications::IsEnabled() { return engine::Settings::Current().GetInt(SettingKey, 1) != 0; }

void Notifications::SetEnabled(GameSession& session, bool enabled) {
  // Stored first, because RescheduleNotifications reads the setting back through IsEnabled.
  engine::Settings::Current().SetInt(SettingKey, enabled ? 1 : 0);
  RescheduleNotifications(session);
}

void Notifications::OnApplicationFocus(GameSession& session, bool hasFocus) {
  InBackground = !hasFocus;
  if (!hasFocus) RescheduleNotifications(session);
}

void Notifications::Tick() { engine::PushNotifications::Current().Tick(Utils::GetTimestamp(), InBackground); }

}  // namespace game
