// The world room's shared state (the forest and hunting-ground pools, the running map and the installed map
// screen) back to as it is when the game starts, for a restart of the world and between tests. Main thread only.
#pragma once

namespace game {

class WorldState {
 public:
  static void Reset();
};

}  // namespace game
