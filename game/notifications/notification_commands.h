// The runner's "dump notifications": what the push provider holds, soonest first, one line each as
// "in SECONDS s | KEY | TITLE | BODY", for tests and QA.
#pragma once

#include "engine/runner/script_runner.h"

namespace game {

class NotificationCommands {
 public:
  static void AddTo(engine::ScriptRunner& runner);
};

}  // namespace game
