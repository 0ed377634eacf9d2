/*
 * Turns a frame's key presses into at most one single-cell step, so Up and Right together never
 * make a diagonal.
 */
#include "game/ui/keyboard_movement.h"

#include "engine/runner/app.h"

namespace game {

std::optional<Cell> KeyboardMovement::PressedStep(const engine::Input& input) {
  for (engine::Key key : input.KeysPressed()) {
    switch (key) {
      case engine::Key::Up: return Cell(0, 1);
      case engine::Key::Down: return Cell(0, -1);
      case engine::Key::Left: return Cell(-1, 0);
      case engine::Key::Right: return Cell(1, 0);
      // Leaves only the switch, so a key without a direction does not hide an arrow later in the
      // list.
      default: break;
    }
  }
  return std::nullopt;
}

std::optional<Cell> KeyboardMovement::PressedStep() {
  engine::App* app = engine::App::Current();
  return app ? PressedStep(app->Touches()) : std::nullopt;
}

}  // namespace game
