/*
 * Owns the push provider in use and builds the desktop one on first demand.
 */
#include "engine/platform/push_notifications.h"

#include "engine/platform/freedesktop_notification_sender.h"
#include "engine/platform/local_push_notifications.h"

namespace engine {

namespace {
std::unique_ptr<PushNotifications>& Installed() {
  static std::unique_ptr<PushNotifications> provider;
  return provider;
}
}  // namespace

PushNotifications& PushNotifications::Current() {
  std::unique_ptr<PushNotifications>& provider = Installed();
  if (!provider) {
    provider = std::make_unique<LocalPushNotifications>(std::make_unique<FreedesktopNotificationSender>("Tierlands"));
  }
  return *provider;
}

// The previous provider is destroyed here, so references obtained from Current() become invalid.
// Passing null makes the next Current() build a new desktop provider.
void PushNotifications::MakeCurrent(std::unique_ptr<PushNotifications> provider) { Installed() = std::move(provider); }

}  // namespace engine
