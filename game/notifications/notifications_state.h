// The notifications room's shared state (the game in the background or not) back to as it is when the game starts,
// for a restart of the world and between tests. Main thread only.
#pragma once

namespace game {

class NotificationsState {
 public:
  static void Reset();
};

}  // namespace game
