/*
 * Converts between screen pixels and world units by scaling offsets from the screen's centre,
 * which stands for the camera's position, and flipping y. The two scales are reciprocal, so each
 * conversion undoes the other up to rounding.
 */
#include "engine/tilemap/orthographic_camera.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// Returns the value so that the constructor can check it inside its initialiser list.
float Checked(float value, const char* what) {
  if (!std::isfinite(value) || value <= 0) {
    throw std::invalid_argument(std::string("OrthographicCamera: the ") + what +
                                " must be a finite number above 0, got " + std::to_string(value));
  }
  return value;
}
}  // namespace

OrthographicCamera::OrthographicCamera(float screenWidth, float screenHeight)
    : Width(Checked(screenWidth, "screen width")),
      Height(Checked(screenHeight, "screen height")),
      Place{screenWidth / 2, screenHeight / 2, -10},
      HalfHeight(screenHeight / 2) {}

void OrthographicCamera::SetOrthographicSize(float size) { HalfHeight = Checked(size, "orthographic size"); }

WorldPoint OrthographicCamera::ScreenToWorld(ScreenPoint point) const {
  // With Height 1280 and HalfHeight 320 a pixel is 0.5 units, so the top-left pixel lies 320 units
  // above the camera.
  float unitsPerPixel = 2 * HalfHeight / Height;
  return WorldPoint{Place.X + (point.X - Width / 2) * unitsPerPixel, Place.Y - (point.Y - Height / 2) * unitsPerPixel};
}

ScreenPoint OrthographicCamera::WorldToScreen(WorldPoint point) const {
  float pixelsPerUnit = PixelsPerWorldUnit();
  return ScreenPoint{Width / 2 + (point.X - Place.X) * pixelsPerUnit, Height / 2 - (point.Y - Place.Y) * pixelsPerUnit};
}

}  // namespace engine
