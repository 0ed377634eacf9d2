// The headless runner's commands for the craft screen, for tests and QA:
//   select-craft NAME [ELEMENT LEVEL]  chooses the catalogue item NAME in the craft list, and with an element
//                                      ("Fire") and a level the enchanted toggle and both dropdowns, as taps do
//   dump craft                         the screen as one JSON object on one line
#pragma once

#include "engine/runner/script_runner.h"

namespace game {

void AddCraftScriptCommands(engine::ScriptRunner& runner);

}  // namespace game
