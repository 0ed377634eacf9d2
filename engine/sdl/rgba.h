// A colour with straight (not premultiplied) alpha, as the drawing layer takes it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/color.h"

namespace engine::sdl {

struct Rgba {
  uint8_t R = 255;
  uint8_t G = 255;
  uint8_t B = 255;
  uint8_t A = 255;
  bool operator==(const Rgba&) const = default;
};

inline constexpr Rgba OpaqueWhite{255, 255, 255, 255};

// The engine's colour (channels 0..1) in 8-bit channels.
inline Rgba ToRgba(const Color& colour) {
  auto channel = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
  return {channel(colour.R), channel(colour.G), channel(colour.B), channel(colour.A)};
}

}  // namespace engine::sdl
