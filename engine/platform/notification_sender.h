// What shows one notification at once on the device: the desktop's is the freedesktop notification service,
// a page's the browser's Notification API.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class NotificationSender {
 public:
  virtual ~NotificationSender() = default;
  // Shows title and body now; false when nothing could show it.
  virtual bool Send(std::string_view title, std::string_view body) = 0;

  // The sender of the platform this build is for, showing appName as the sender where the platform names one.
  static std::unique_ptr<NotificationSender> ForThisDevice(std::string appName);
};

}  // namespace engine
