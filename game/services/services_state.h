// The services room's shared state (the remote configuration read from the server) back to as it is when the game
// starts, for a restart of the world and between tests. Main thread only.
#pragma once

namespace game {

class ServicesState {
 public:
  static void Reset();
};

}  // namespace game
