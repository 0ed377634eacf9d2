// One notification a push provider is asked to show at a given time: what the player reads, and the key of
// the timer it reports, so a new schedule can tell the same timer from a new one.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct PushNotification {
  std::string Key;        // "farm:0", "dungeon:Fire", ...: one timer, one key
  int64_t DueUnixSeconds = 0;
  std::string Title;
  std::string Body;
  bool operator==(const PushNotification&) const = default;
};

}  // namespace engine
