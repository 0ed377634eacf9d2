// The core room's shared state (the catalogue, the services the rules speak through and the achievement ladders they
// report to) back to as it is when the game starts, for a restart of the world and between tests. Main thread only.
#pragma once

namespace game {

class CoreState {
 public:
  static void Reset();
};

}  // namespace game
