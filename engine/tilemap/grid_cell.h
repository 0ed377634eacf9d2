// A cell of a square grid: whole-number coordinates with y up. Tile maps address cells at (x, y, 0); the
// third coordinate is always 0 and so is left out. Cells order by row (y), then by column (x), from the
// bottom-left: the order in which tile maps list their cells.
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

struct GridCell {
  int32_t X = 0;
  int32_t Y = 0;

  constexpr bool operator==(const GridCell&) const = default;
  constexpr std::strong_ordering operator<=>(const GridCell& other) const {
    if (auto byRow = Y <=> other.Y; byRow != 0) return byRow;
    return X <=> other.X;
  }
};

}  // namespace engine
