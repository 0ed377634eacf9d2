/*
 * Checks the conversion between world points and square grid cells in both directions. A point is
 * turned into a cell by flooring, so negative coordinates need as much care as positive ones, and
 * a cell is turned back into its lower-left corner or its centre. Cell sizes that make no sense
 * must be refused on construction.
 */
#include "engine/tilemap/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

TEST(GridTest, WorldToCellTakesTheCellWhoseSquareHoldsThePoint) {
  Grid grid(64);
  // Rounding toward zero would fail here: -0.01 / 64 must become -1, not 0, and -64.01 / 64 is
  // just below -1 and so belongs to -2.
  const struct {
    WorldPoint Point;
    GridCell Expected;
  } cases[] = {
      {{0, 0}, {0, 0}},
      {{63.99f, 63.99f}, {0, 0}},
      {{64, 64}, {1, 1}},  // a border belongs to the cell above and to the right
      {{-0.01f, 10}, {-1, 0}},
      {{-64, -64}, {-1, -1}},
      {{-64.01f, -128}, {-2, -2}},
      {{7 * 64 + 32, 19 * 64 + 32}, {7, 19}},
      {{std::nextafter(64.0f * 1000, 0.0f), 0}, {999, 0}},  // just left of a far border
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::Message() << row.Point.X << ", " << row.Point.Y);
    GridCell cell = grid.WorldToCell(row.Point);
    EXPECT_EQ(cell.X, row.Expected.X);
    EXPECT_EQ(cell.Y, row.Expected.Y);
  }
}

TEST(GridTest, CellsMapBackToTheirCornerAndCentre) {
  Grid grid(64);
  for (GridCell cell : {GridCell{0, 0}, GridCell{2, -1}, GridCell{-2, 0}, GridCell{11, 19}}) {
    SCOPED_TRACE(::testing::Message() << cell.X << ", " << cell.Y);
    EXPECT_EQ(grid.CellToWorld(cell), (WorldPoint{cell.X * 64.0f, cell.Y * 64.0f}));
    EXPECT_EQ(grid.CellCenterToWorld(cell), (WorldPoint{cell.X * 64.0f + 32, cell.Y * 64.0f + 32}));
    // The corner belongs to its own cell, so both the corner and the centre must lead back to the
    // cell they came from.
    EXPECT_EQ(grid.WorldToCell(grid.CellToWorld(cell)), cell);
    EXPECT_EQ(grid.WorldToCell(grid.CellCenterToWorld(cell)), cell);
  }
  Grid fine(0.5f);
  // With half-unit cells 1.24 / 0.5 = 2.48 floors to 2, and -0.26 / 0.5 = -0.52 floors to -1.
  EXPECT_EQ(fine.WorldToCell({1.24f, -0.26f}), (GridCell{2, -1}));
}

TEST(GridTest, RefusesACellSizeThatIsNotAPositiveNumber) {
  // NaN compares false with everything, so a check for size <= 0 alone would let it through.
  for (float size : {0.0f, -64.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    EXPECT_THROW(Grid{size}, std::invalid_argument) << size;
  }
}

}  // namespace
}  // namespace engine
