/*
 * Keeps the one process-wide provider, building the desktop one when Current finds none installed.
 * MakeCurrent destroys the provider it replaces, so a reference from Current must not be kept
 * across that call.
 */
#include "engine/platform/push_notifications.h"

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
    provider = std::make_unique<LocalPushNotifications>(NotificationSender::ForThisDevice("Tierlands"));
  }
  return *provider;
}

void PushNotifications::MakeCurrent(std::unique_ptr<PushNotifications> provider) { Installed() = std::move(provider); }

}  // namespace engine
