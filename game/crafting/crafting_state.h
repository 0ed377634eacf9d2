// The crafting room's shared state (the installed craft screen) back to as it is when the game starts, for a
// restart of the world and between tests. Main thread only.
#pragma once

namespace game {

class CraftingState {
 public:
  static void Reset();
};

}  // namespace game
