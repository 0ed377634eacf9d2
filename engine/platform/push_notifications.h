// The push-notification service: the game hands it the whole list of notifications to come, again each time a
// timer changes, and the provider shows each one when it falls due while the player is away. A phone provider
// hands the list to the system, which shows it even while the app is closed; the desktop provider
// (LocalPushNotifications) keeps it and shows what falls due while the window is in the background.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/push_notification.h"

namespace engine {

class PushNotifications {
 public:
  virtual ~PushNotifications() = default;

  // Replaces the schedule: what is not in the list is cancelled; an empty list cancels everything.
  virtual void Schedule(std::vector<PushNotification> notifications) = 0;
  // What is scheduled and not yet shown, soonest first.
  virtual std::vector<PushNotification> Scheduled() const = 0;
  // The frame loop's regular call (about once a second): the device time, and whether the game is in the
  // background or minimised. Providers whose system delivers the notifications do nothing here.
  virtual void Tick(int64_t nowUnixSeconds, bool inBackground) = 0;

  // The provider in use: the desktop one speaking to the session bus, until another is made current.
  static PushNotifications& Current();
  static void MakeCurrent(std::unique_ptr<PushNotifications> provider);
};

}  // namespace engine
