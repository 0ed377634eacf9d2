// A map cell: integer grid coordinates; tile maps address it at (x, y, 0) with y up.
#pragma once

#include <cstdint>

namespace game {

struct Cell {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Cell() = default;
  constexpr Cell(int32_t x, int32_t y) : x(x), y(y) {}
  constexpr bool operator==(const Cell&) const = default;
};

}  // namespace game
