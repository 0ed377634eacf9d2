// The dungeon as the runner's "dump dungeon" prints it, for tests and QA: one JSON object on one line with the
// current dungeon (none off the cities), its floor, level and best level, its rules, the power against it and
// its parts, the chance label and colour, the run's state and time left, and, while the dungeon screen is
// shown, its rule lines and which of its buttons show.
#pragma once

#include <string>

namespace game {

class GameSession;

std::string DumpDungeon(GameSession& session);

}  // namespace game
