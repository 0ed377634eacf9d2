// The game's side of the push notifications: it works out the schedule from the record and hands it to the
// push provider, keeps the player's choice to have them or not, and tells the provider when the game is in the
// background.
//
// RescheduleNotifications is the one call for every place that changes a timer (planting, harvesting, a
// dungeon run started or collected, a companion hired or collected): the schedule is made anew from the
// record, so a collected timer is cancelled and a new one is added. Start-up and focus loss call it too.
// All static, main thread.
#pragma once

namespace game {

class GameSession;

class Notifications {
 public:
  // The stored setting: 1 (the default) to have notifications, 0 for none.
  static constexpr const char* SettingKey = "Notifications";
  static constexpr double TickSeconds = 1;

  static void RescheduleNotifications(GameSession& session);
  static bool IsEnabled();
  // Stores the choice and reschedules (nothing is scheduled while they are off).
  static void SetEnabled(GameSession& session, bool enabled);

  // The focus handler of the game: losing the focus puts it in the background (and reschedules from the
  // record as it stands); regaining it brings it back.
  static void OnApplicationFocus(GameSession& session, bool hasFocus);
  static bool IsInBackground() { return InBackground; }
  // The regular call (every TickSeconds) that lets the provider show what fell due.
  static void Tick();

 private:
  friend class NotificationsState;
  // The app's window is in the background or not: one per process, as the window is.
  static inline bool InBackground = false;
};

}  // namespace game
