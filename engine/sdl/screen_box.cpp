#include "engine/sdl/screen_box.h"

#include <cmath>
#include <numbers>

namespace engine::sdl {

ScreenBox ScreenBox::Of(const Affine2& toScreen, Vector2 size) {
  Vector2 centre = toScreen.Apply({size.X / 2, size.Y / 2});
  float scaleX = std::hypot(toScreen.A, toScreen.B);
  float scaleY = std::hypot(toScreen.C, toScreen.D);
  // In y-down screen space the angle of the element's x axis grows clockwise, as SDL turns.
  float degrees = std::atan2(toScreen.B, toScreen.A) * 180 / std::numbers::pi_v<float>;
  if (std::abs(degrees) < 1e-3f) degrees = 0;
  float width = size.X * scaleX, height = size.Y * scaleY;
  return {{centre.X - width / 2, centre.Y - height / 2, width, height}, degrees};
}

}  // namespace engine::sdl
