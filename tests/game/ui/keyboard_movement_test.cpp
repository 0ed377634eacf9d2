// The keyboard's steps for the token: one cell a direction key, y up, the first direction of the frame.
#include <gtest/gtest.h>

#include "game/ui/keyboard_movement.h"

namespace game {
namespace {

TEST(KeyboardMovement, EachDirectionKeyIsOneCellWithYUp) {
  struct Case {
    std::vector<engine::Key> Keys;
    std::optional<Cell> Step;
  } cases[] = {
      {{engine::Key::Up}, Cell(0, 1)},
      {{engine::Key::Down}, Cell(0, -1)},
      {{engine::Key::Left}, Cell(-1, 0)},
      {{engine::Key::Right}, Cell(1, 0)},
      {{engine::Key::Escape, engine::Key::Left, engine::Key::Up}, Cell(-1, 0)},
      {{engine::Key::Enter}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    engine::Input input;
    for (engine::Key key : c.Keys) input.KeyDown(key);
    EXPECT_EQ(KeyboardMovement::PressedStep(input), std::nullopt) << "seen from the next frame only";
    input.BeginFrame();
    EXPECT_EQ(KeyboardMovement::PressedStep(input), c.Step) << c.Keys.size();
    input.BeginFrame();
    EXPECT_EQ(KeyboardMovement::PressedStep(input), std::nullopt) << "once";
  }
}

}  // namespace
}  // namespace game
