// The progression room's shared state (the item the player has chosen) back to as it is when the game starts, for a
// restart of the world and between tests. Main thread only.
#pragma once

namespace game {

class ProgressionState {
 public:
  static void Reset();
};

}  // namespace game
