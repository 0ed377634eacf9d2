// The runner's "dump companions": the tavern of the current city as it stands, on one line of JSON:
//   {"city":1,"locked":false,"maxPowerReached":640,"renewalIn":39580,"companions":[{"tier":1,"kind":"Mineral",
//    "time":10800,"nbRessources":7,"state":"mission","timeLeft":10790},...]}
// "city" is null off the cities; "state" is "offered", "mission", "back" or "collected"; "timeLeft" is given on a
// mission only.
#pragma once

#include <string>

namespace game {

class GameSession;

std::string DumpCompanions(GameSession& session);

}  // namespace game
