// Shows notifications through the freedesktop notification service (org.freedesktop.Notifications) on the
// session bus, with GDBus. Each notification opens its own short connection to the bus, so a service (or a
// bus) that starts after the game is found, and one that went away costs nothing. When no service answers,
// the error log says so once for the life of the sender.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/notification_sender.h"

namespace engine {

class FreedesktopNotificationSender final : public NotificationSender {
 public:
  // appName: what the desktop shows as the sender; timeoutMilliseconds: how long one call may wait.
  explicit FreedesktopNotificationSender(std::string appName, int timeoutMilliseconds = 1000)
      : AppName(std::move(appName)), TimeoutMilliseconds(timeoutMilliseconds) {}

  bool Send(std::string_view title, std::string_view body) override;

 private:
  std::string AppName;
  int TimeoutMilliseconds;
  bool SaidUnavailable = false;
};

}  // namespace engine
