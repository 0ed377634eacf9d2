// A colour as the interface draws it: red, green, blue and alpha, each from 0 to 1.
#pragma once

namespace game {

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  bool operator==(const Color&) const = default;
};

}  // namespace game
