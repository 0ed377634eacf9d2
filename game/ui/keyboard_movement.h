// The token's steps from the keyboard, for the world screen: the arrows and W A S D give one cell a press (a
// held key repeats at the desktop's rate). The world screen calls PressedStep from its per-frame check and
// walks the token by the step with MovePlayer, as a tap on the matching arrow would.
#pragma once

#include <optional>

#include "engine/input/input.h"
#include "game/records/cell.h"

namespace game {

class KeyboardMovement {
 public:
  // The step of this frame's first direction key, in map cells (y up); none when no direction was pressed.
  static std::optional<Cell> PressedStep(const engine::Input& input);
  // The same for the running app's input; none without one.
  static std::optional<Cell> PressedStep();
};

}  // namespace game
