// The dungeons room's shared state (the last chance label) back to as it is when the game starts, for a restart
// of the world and between tests. Main thread only.
#pragma once

namespace game {

class DungeonsState {
 public:
  static void Reset();
};

}  // namespace game
