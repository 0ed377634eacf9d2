// The runner's "dump tutorial": the quest chain and the book as they stand, on one line of JSON:
//   {"step":3,"rewardWaiting":true,"book":"closed","page":"quest","buttons":{"book":true,"bookOk":true,
//    "next":false,"nextWithStep":false,"achievements":false}}
// "book" is "open" or "closed"; "page" the kind of page last built ("introduction", "quest", "reward", or
// "none"); the buttons say which are shown.
#pragma once

#include <string>

namespace game {

class GameSession;

std::string DumpTutorial(GameSession& session);

}  // namespace game
