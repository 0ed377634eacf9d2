#include "engine/sdl/screen_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine::sdl {
namespace {

Affine2 Turned(float degreesCounterClockwise, float scale, Vector2 offset) {
  // Counter-clockwise as seen on a y-down screen is a negative angle in its coordinates.
  float radians = -degreesCounterClockwise * std::numbers::pi_v<float> / 180;
  return {scale * std::cos(radians),
          scale * std::sin(radians),
          -scale * std::sin(radians),
          scale * std::cos(radians),
          offset.X,
          offset.Y};
}

TEST(ScreenBoxTest, UprightScaledAndTurnedElements) {
  struct Case {
    const char* Name;
    Affine2 ToScreen;
    Vector2 Size;
    SDL_FRect Expected;
    float ExpectedDegrees;
  };
  const Case cases[] = {
      {"moved", {1, 0, 0, 1, 100, 200}, {50, 20}, {100, 200, 50, 20}, 0},
      {"scaled unevenly", {2, 0, 0, 0.5f, 0, 0}, {50, 20}, {0, 0, 100, 10}, 0},
      // Turned about its own top-left corner: the box keeps its size around the turned centre.
      {"a quarter turn counter-clockwise", Turned(90, 1, {0, 0}), {40, 40}, {0, -40, 40, 40}, -90},
      {"a loading circle turned 45 degrees, drawn twice as large",
       Turned(-45, 2, {0, 0}),
       {10, 10},
       {-10, std::sqrt(200.f) - 10, 20, 20},
       45},
  };
  for (const Case& c : cases) {
    ScreenBox box = ScreenBox::Of(c.ToScreen, c.Size);
    EXPECT_NEAR(box.Rect.x, c.Expected.x, 1e-3) << c.Name;
    EXPECT_NEAR(box.Rect.y, c.Expected.y, 1e-3) << c.Name;
    EXPECT_NEAR(box.Rect.w, c.Expected.w, 1e-3) << c.Name;
    EXPECT_NEAR(box.Rect.h, c.Expected.h, 1e-3) << c.Name;
    EXPECT_NEAR(box.RotationDegrees, c.ExpectedDegrees, 1e-3) << c.Name;
  }
}

}  // namespace
}  // namespace engine::sdl
