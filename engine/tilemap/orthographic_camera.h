// The world's camera: looks straight down the z axis at the world plane, so only its x and y matter to
// what is seen; z is kept for the scenes that set it. The orthographic size is half the visible height in
// world units; the visible width follows from the screen's shape. Screen points are logical pixels from the
// screen's top-left corner, y down; world points have y up. At start the camera stands at z = -10 and shows
// the world square from (0, 0) to the screen's size, one world unit a pixel.
#pragma once

#include "engine/core/vector3.h"
#include "engine/tilemap/screen_point.h"
#include "engine/tilemap/world_point.h"

namespace engine {

class OrthographicCamera {
 public:
  static constexpr float LogicalScreenWidth = 720;
  static constexpr float LogicalScreenHeight = 1280;

  // The screen's size in logical pixels; both must be finite and above 0 (std::invalid_argument).
  explicit OrthographicCamera(float screenWidth = LogicalScreenWidth, float screenHeight = LogicalScreenHeight);

  // x and y: the world point at the centre of the screen.
  Vector3 Position() const { return Place; }
  void SetPosition(Vector3 position) { Place = position; }

  float OrthographicSize() const { return HalfHeight; }
  // size: finite and above 0 (std::invalid_argument).
  void SetOrthographicSize(float size);

  float ScreenWidth() const { return Width; }
  float ScreenHeight() const { return Height; }
  // Logical pixels per world unit at the current size.
  float PixelsPerWorldUnit() const { return Height / (2 * HalfHeight); }

  WorldPoint ScreenToWorld(ScreenPoint point) const;
  ScreenPoint WorldToScreen(WorldPoint point) const;

 private:
  float Width;
  float Height;
  Vector3 Place;
  float HalfHeight;
};

}  // namespace engine
