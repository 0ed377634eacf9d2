// The notifications room's one state of the process (the app's window in the background or not) back to as it is
// when the game starts, between tests. Main thread only.
#pragma once

namespace game {

class NotificationsState {
 public:
  static void Reset();
};

}  // namespace game
