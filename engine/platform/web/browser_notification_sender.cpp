// In a page, notifications are the browser's (the Notification API), shown once the player allowed them; the
// page asks at the player's first touch (web/tierlands.js). Without that leave nothing shows, as on a desktop
// with no notification service.
#include <emscripten.h>

#include "engine/platform/notification_sender.h"

// clang-format off
EM_JS(int, TierlandsNotify, (const char* title, const char* body), {
  if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
  try {
    new Notification(UTF8ToString(title), {body: UTF8ToString(body), icon: "icon-192.png"});
    return 1;
  } catch (error) {
    return 0;  // a phone's browser that shows notifications only from its service worker
  }
});
// clang-format on

namespace engine {

namespace {
class BrowserNotificationSender final : public NotificationSender {
 public:
  bool Send(std::string_view title, std::string_view body) override {
    return TierlandsNotify(std::string(title).c_str(), std::string(body).c_str()) != 0;
  }
};
}  // namespace

std::unique_ptr<NotificationSender> NotificationSender::ForThisDevice(std::string) {
  return std::make_unique<BrowserNotificationSender>();
}

}  // namespace engine
