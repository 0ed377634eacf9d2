/*
 * Checks a sparse layer of tiles keyed by cell, where a cell without a tile is simply absent.
 * Setting replaces, clearing reports whether there was something to clear, and the listing order
 * and the bounds must not depend on the order in which tiles were set.
 */
#include "engine/tilemap/tilemap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

const Tile Forest{"Sprites/Tiles/Forest"};
const Tile Hunt{"Sprites/Tiles/Hunt"};

TEST(TilemapTest, SetGetReplaceAndClear) {
  Tilemap map("Front");
  EXPECT_EQ(map.GetTile({3, 4}), nullptr);
  map.SetTile({3, 4}, Forest);
  ASSERT_NE(map.GetTile({3, 4}), nullptr);
  EXPECT_EQ(*map.GetTile({3, 4}), Forest);
  EXPECT_FALSE(map.HasTile({4, 3})) << "x and y are not interchangeable";

  map.SetTile({3, 4}, Hunt);
  EXPECT_EQ(*map.GetTile({3, 4}), Hunt);
  EXPECT_EQ(map.Count(), 1u);

  EXPECT_TRUE(map.ClearTile({3, 4}));
  // The second clear finds nothing and must say so.
  EXPECT_FALSE(map.ClearTile({3, 4}));
  EXPECT_FALSE(map.HasTile({3, 4}));
  EXPECT_EQ(map.Count(), 0u);
}

TEST(TilemapTest, OccupiedCellsRunByRowFromTheBottomThenByColumn) {
  Tilemap map;
  // The cells are set out of order; they must come back sorted by y, then by x, so row 2 reads -3,
  // 0, 5.
  for (GridCell cell : {GridCell{5, 2}, GridCell{-2, 0}, GridCell{0, 2}, GridCell{2, -1}, GridCell{-3, 2}}) {
    map.SetTile(cell, Forest);
  }
  EXPECT_THAT(map.OccupiedCells(),
              ElementsAre(GridCell{2, -1}, GridCell{-2, 0}, GridCell{-3, 2}, GridCell{0, 2}, GridCell{5, 2}));
  map.ClearAllTiles();
  EXPECT_THAT(map.OccupiedCells(), ElementsAre());
}

TEST(TilemapTest, BoundsHoldEveryTileAndFollowClears) {
  Tilemap map;
  EXPECT_EQ(map.Bounds(), std::nullopt);
  map.SetTile({4, -3}, Forest);
  // Both corners are inclusive, so a single tile gives equal ones.
  EXPECT_EQ(map.Bounds(), (CellBounds{{4, -3}, {4, -3}}));
  // The leftmost cell is in neither the lowest nor the highest row.
  map.SetTile({6, 7}, Forest);
  map.SetTile({-5, 1}, Forest);
  map.SetTile({0, -3}, Forest);
  EXPECT_EQ(map.Bounds(), (CellBounds{{-5, -3}, {6, 7}}));
  map.ClearTile({-5, 1});
  map.ClearTile({6, 7});
  // The remaining tiles are (4, -3) and (0, -3), so the bounds must shrink and not just grow as
  // tiles are set.
  EXPECT_EQ(map.Bounds(), (CellBounds{{0, -3}, {4, -3}}));
}

}  // namespace
}  // namespace engine
