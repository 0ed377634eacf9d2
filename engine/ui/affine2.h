// A 2D affine map (rotation, scale, translation) from an element's own rectangle to the screen:
//   x' = A x + C y + Tx,  y' = B x + D y + Ty
#pragma once

#include <optional>

#include "engine/core/vector2.h"

namespace engine {

struct Affine2 {
  float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;

  Vector2 Apply(Vector2 point) const { return {A * point.X + C * point.Y + Tx, B * point.X + D * point.Y + Ty}; }
  // this after first: (this * first)(p) = this(first(p)).
  Affine2 operator*(const Affine2& first) const {
    return {A * first.A + C * first.B, B * first.A + D * first.B, A * first.C + C * first.D,
            B * first.C + D * first.D, A * first.Tx + C * first.Ty + Tx, B * first.Tx + D * first.Ty + Ty};
  }
  // None when the map flattens the plane (a scale of zero).
  std::optional<Affine2> Inverse() const {
    float determinant = A * D - B * C;
    if (determinant == 0) return std::nullopt;
    float i = 1 / determinant;
    return Affine2{D * i, -B * i, -C * i, A * i, (C * Ty - D * Tx) * i, (B * Tx - A * Ty) * i};
  }
};

}  // namespace engine
