// The runner's commands for the world map, for tests and QA:
//   tap-cell X Y   waits (up to 3 s) for the camera to settle, then taps the centre of map cell (X, Y) as a
//                  finger would; a cell off the screen is an error
//   dump world     one JSON object on one line: the token's cell, the current city, the camera, the arrows,
//                  the forests and hunting grounds, the harvest buttons shown, the twelve plots (city, state:
//                  locked, empty, growing or ripe, and the seconds left of a growing plot)
#pragma once

#include "engine/runner/script_runner.h"

namespace game {

void AddWorldScriptCommands(engine::ScriptRunner& runner);

}  // namespace game
