// The push provider of a device whose system keeps no schedule for the app (the desktop): it keeps the
// schedule itself and, on each tick, shows through its sender what has fallen due while the game is in the
// background. What falls due while the player is looking at the game is dropped: the screen shows it already.
#pragma once

#include <memory>

#include "engine/platform/notification_sender.h"
#include "engine/platform/push_notifications.h"

namespace engine {

class LocalPushNotifications final : public PushNotifications {
 public:
  explicit LocalPushNotifications(std::unique_ptr<NotificationSender> sender) : Sender(std::move(sender)) {}

  void Schedule(std::vector<PushNotification> notifications) override;
  std::vector<PushNotification> Scheduled() const override { return Pending; }
  void Tick(int64_t nowUnixSeconds, bool inBackground) override;

 private:
  std::unique_ptr<NotificationSender> Sender;
  std::vector<PushNotification> Pending;  // soonest first
};

}  // namespace engine
