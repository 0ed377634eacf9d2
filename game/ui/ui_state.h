// The ui room's shared state (the running start-up component, the panels set by screens, the menu bar's screen and
// loader, and the handles the subsystems' screens keep of themselves: map, camera, craft, dungeon, player and quest
// book) back to as it is when the game starts, for a restart of the world and between tests. Main thread only.
#pragma once

namespace game {

class UiState {
 public:
  static void Reset();
};

}  // namespace game
