// Colours in test failure messages as rgba(r,g,b,a).
#pragma once

#include <ostream>

#include "engine/sdl/rgba.h"

namespace engine::sdl {

inline std::ostream& operator<<(std::ostream& out, Rgba c) {
  return out << "rgba(" << int(c.R) << "," << int(c.G) << "," << int(c.B) << "," << int(c.A) << ")";
}

}  // namespace engine::sdl
