// What the player is told while away: one notification for each timer of the record that is still running,
// at the second it ends. Read from the record alone, so it can be worked out again whenever a timer changes:
//   - a growing farm plot ripens at its planting time + the seed's grow time (the catalogue's GrowSpeed, half
//     of it rounded half to even);
//   - a running dungeon is over one second after its run's length has passed (when its screen sees it end);
//   - a companion on a mission is back at its hiring time + the mission's length;
//   - action points below their maximum are full again after the server's hourly grants (ActionPointsPerHour
//     for each full hour) have made up the difference. The server's hour in progress is not known here, so
//     this is counted from now in whole hours: at most one hour late, never early.
// Timers already over, finished runs and missions waiting to be collected, and empty or ripe plots give
// nothing. All static, main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/push_notification.h"
#include "game/core/item_catalogue.h"
#include "game/records/player.h"

namespace game {

class NotificationSchedule {
 public:
  static constexpr int32_t ActionPointsPerHour = 2;  // the server's hourly grant

  // Farm plots, dungeons, companions, then the action points, each in the record's order (the provider puts
  // them in time order); times in Unix seconds of Utils::GetTimestamp's clock.
  static std::vector<engine::PushNotification> ForPlayer(const ItemCatalogue& catalogue, const Player& player);
};

}  // namespace game
