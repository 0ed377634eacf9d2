// A point or size on a plane: world units for the world, logical pixels (y down) for the interface.
#pragma once

namespace engine {

struct Vector2 {
  float X = 0;
  float Y = 0;
  bool operator==(const Vector2&) const = default;
  Vector2 operator+(Vector2 other) const { return {X + other.X, Y + other.Y}; }
  Vector2 operator-(Vector2 other) const { return {X - other.X, Y - other.Y}; }
  Vector2 operator*(float factor) const { return {X * factor, Y * factor}; }
};

}  // namespace engine
