#include "engine/platform/local_push_notifications.h"

#include <algorithm>

namespace engine {

void LocalPushNotifications::Schedule(std::vector<PushNotification> notifications) {
  std::stable_sort(notifications.begin(), notifications.end(),
                   [](const PushNotification& a, const PushNotification& b) { return a.DueUnixSeconds < b.DueUnixSeconds; });
  Pending = std::move(notifications);
}

void LocalPushNotifications::Tick(int64_t nowUnixSeconds, bool inBackground) {
  auto firstLater = std::find_if(Pending.begin(), Pending.end(),
                                 [&](const PushNotification& entry) { return entry.DueUnixSeconds > nowUnixSeconds; });
  // Taken off the list before sending: a sender that fails does not make the same notification come back on
  // every tick.
  std::vector<PushNotification> due(std::make_move_iterator(Pending.begin()), std::make_move_iterator(firstLater));
  Pending.erase(Pending.begin(), firstLater);
  if (!inBackground) return;
  for (const PushNotification& entry : due) Sender->Send(entry.Title, entry.Body);
}

}  // namespace engine
