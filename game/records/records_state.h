// The records room's shared state (the one player record) back to as it is when the game starts, for a restart of the
// world and between tests. Main thread only.
#pragma once

namespace game {

class RecordsState {
 public:
  static void Reset();
};

}  // namespace game
