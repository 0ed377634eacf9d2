// The net room's shared state (the web API client) back to as it is when the game starts, for a restart of the world
// and between tests. Main thread only.
#pragma once

namespace game {

class NetState {
 public:
  static void Reset();
};

}  // namespace game
