// Where an interface element lands on the screen, in the terms the painter draws: an upright rect and a
// clockwise turn about its centre. Made from the element's own rectangle (0,0 to size) and its map to the
// screen; a map that skews (a turned parent scaled unevenly) is drawn as the nearest upright-and-turned box.
#pragma once

#include <SDL_rect.h>

#include "engine/core/vector2.h"
#include "engine/ui/affine2.h"

namespace engine::sdl {

struct ScreenBox {
  SDL_FRect Rect{};
  float RotationDegrees = 0;  // clockwise on the screen (y down)

  static ScreenBox Of(const Affine2& toScreen, Vector2 size);
  // Whether the box is upright, so it can clip and be clipped exactly.
  bool IsUpright() const { return RotationDegrees == 0; }
};

}  // namespace engine::sdl
