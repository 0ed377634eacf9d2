// The achievements room's shared state (the achievement ladders) back to as it is when the game starts, for a restart
// of the world and between tests. Main thread only.
#pragma once

namespace game {

class AchievementsState {
 public:
  static void Reset();
};

}  // namespace game
