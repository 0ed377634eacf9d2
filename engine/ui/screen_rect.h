// An upright rectangle on the logical screen.
#pragma once

#include <algorithm>

#include "engine/core/vector2.h"

namespace engine {

struct ScreenRect {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
  bool operator==(const ScreenRect&) const = default;

  // The edges count as inside, so a point on the border shared by two touching rectangles is in
  // both.
  bool Contains(Vector2 point) const {
    return point.X >= X && point.X <= X + Width && point.Y >= Y && point.Y <= Y + Height;
  }
  Vector2 Center() const { return {X + Width / 2, Y + Height / 2}; }
  ScreenRect Intersect(const ScreenRect& other) const {
    float left = std::max(X, other.X), top = std::max(Y, other.Y);
    float right = std::min(X + Width, other.X + other.Width), bottom = std::min(Y + Height, other.Y + other.Height);
    // Rectangles that do not meet get a zero extent, not a negative one: spans 0 to 10 and 20 to
    // 30 give left 20, right 10 and width 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
};

}  // namespace engine
