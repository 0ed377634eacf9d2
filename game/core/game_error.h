// The error a game rule raises when it cannot go on, for example a name that is no member of an enumeration.
// The operation that asked stops; whoever runs it (a button handler, a repeating task) writes what() to the log.
#pragma once

#include <stdexcept>

namespace game {

class GameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
