// What shows one notification at once on the device; the desktop's is the freedesktop notification service.
#pragma once

#include <string_view>

namespace engine {

class NotificationSender {
 public:
  virtual ~NotificationSender() = default;
  // Shows title and body now; false when nothing could show it.
  virtual bool Send(std::string_view title, std::string_view body) = 0;
};

}  // namespace engine
