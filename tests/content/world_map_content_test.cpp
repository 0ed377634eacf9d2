// The shipped world map: the cities and mines of the tables stand on free cells, a blocked border closes the
// map, the forest and hunting-ground templates hold at least 20 cells each without overlapping each other or
// anything else, every picture exists, the twelve farm plots of the world screen lie on blocked farmland next
// to their city, and a walk from the first cell reaches every city, mine and template cell.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <queue>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/resources.h"
#include "game/world/world_manager.h"
#include "game/world/world_tilemaps.h"

namespace game {
namespace {

using engine::GridCell;

// Reads the map afresh before each test, so no test sees another's changes. Bounds is taken from
// the ground layer alone; the other layers are checked against it.
class WorldMapContent : public ::testing::Test {
 protected:
  void SetUp() override {
    base::Result<WorldTilemaps> loaded =
        WorldTilemaps::Load(std::string(TIERLANDS_ASSETS_DIR) + "/" + WorldTilemaps::MapResource);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an empty map. It
    // must come before the result is moved out.
    ASSERT_TRUE(loaded) << loaded.Error().ToString();
    Maps = std::move(loaded.Value());
    // A ground layer without bounds must stop here, since the next line dereferences them.
    ASSERT_TRUE(Maps.Ground.Bounds());
    Bounds = *Maps.Ground.Bounds();
  }
  // Both ends belong to the map: with X from 0 to 9, cells 0 and 9 are on it and 10 is not.
  bool OnMap(GridCell cell) const {
    return cell.X >= Bounds.Min.X && cell.X <= Bounds.Max.X && cell.Y >= Bounds.Min.Y && cell.Y <= Bounds.Max.Y;
  }
  bool Blocked(GridCell cell) const { return Maps.BlockedTilemap.HasTile(cell); }

  WorldTilemaps Maps;
  engine::CellBounds Bounds;
};

// Turns a cell of the game's tables into the engine's cell type, which the tilemaps are asked
// with.
GridCell Grid(Cell cell) { return {cell.x, cell.y}; }

TEST_F(WorldMapContent, TheGroundCoversTheWholeRectangleAndABlockedBorderClosesIt) {
  for (int32_t x = Bounds.Min.X; x <= Bounds.Max.X; ++x) {
    for (int32_t y = Bounds.Min.Y; y <= Bounds.Max.Y; ++y) {
      EXPECT_TRUE(Maps.Ground.HasTile({x, y})) << x << " " << y << " has no ground";
      const bool edge = x == Bounds.Min.X || x == Bounds.Max.X || y == Bounds.Min.Y || y == Bounds.Max.Y;
      // Reads as "an edge cell must be blocked"; an inner cell passes either way.
      EXPECT_TRUE(!edge || Blocked({x, y})) << x << " " << y << " is an open edge cell";
    }
  }
}

TEST_F(WorldMapContent, CitiesAndMinesStandOnFreeCellsOutsideTheTemplates) {
  // Cities are appended to this local list of mines, so both kinds go through the same checks.
  std::vector<Cell> places = WorldManager::Mines();
  for (const City& city : WorldManager::Cities()) places.push_back(city.Position);
  for (Cell place : places) {
    EXPECT_TRUE(OnMap(Grid(place))) << place.x << " " << place.y;
    EXPECT_FALSE(Blocked(Grid(place))) << place.x << " " << place.y;
    EXPECT_FALSE(Maps.WoodTilemap.HasTile(Grid(place)) || Maps.HuntTilemap.HasTile(Grid(place)))
        << place.x << " " << place.y << " is a template cell";
    EXPECT_TRUE(Maps.Decoration.HasTile(Grid(place))) << place.x << " " << place.y << " is not drawn";
  }
}

TEST_F(WorldMapContent, TemplatePoolsAreLargeAndOverlapNothing) {
  EXPECT_GE(Maps.WoodTilemap.Count(), 20u);
  EXPECT_GE(Maps.HuntTilemap.Count(), 20u);
  EXPECT_FALSE(Maps.WoodTilemap.Visible() || Maps.HuntTilemap.Visible()) << "templates are never drawn";
  for (const engine::Tilemap* pool : {&Maps.WoodTilemap, &Maps.HuntTilemap}) {
    for (GridCell cell : pool->OccupiedCells()) {
      EXPECT_FALSE(Blocked(cell)) << pool->Name() << " " << cell.X << " " << cell.Y;
      EXPECT_FALSE(Maps.Decoration.HasTile(cell)) << pool->Name() << " " << cell.X << " " << cell.Y;
    }
  }
  // One direction is enough: a cell in both pools is met while going through the wood cells.
  for (GridCell cell : Maps.WoodTilemap.OccupiedCells())
    EXPECT_FALSE(Maps.HuntTilemap.HasTile(cell)) << cell.X << " " << cell.Y << " is in both pools";
}

// A breadth-first flood fill in four directions. Diagonal neighbours are not followed, so places
// joined only at a corner count as apart.
TEST_F(WorldMapContent, AWalkFromTheFirstCellReachesEveryPlaceAndStaysOnTheMap) {
  std::set<GridCell> reached;
  std::queue<GridCell> next;
  next.push({0, 13});
  while (!next.empty()) {
    const GridCell cell = next.front();
    next.pop();
    // Blocked cells are dropped before the map check, so the border ends the walk quietly. A cell
    // can be queued by several neighbours; insert reports false for a repeat, which keeps the loop
    // finite.
    if (Blocked(cell) || !reached.insert(cell).second) continue;
    // Cells outside the map are not blocked, so a walk through a gap would go on without end. The
    // fatal assert stops it at the first such cell.
    ASSERT_TRUE(OnMap(cell)) << "the walk left the map at " << cell.X << " " << cell.Y;
    for (GridCell step : {GridCell{cell.X - 1, cell.Y}, GridCell{cell.X + 1, cell.Y}, GridCell{cell.X, cell.Y - 1},
                          GridCell{cell.X, cell.Y + 1}})
      next.push(step);
  }
  for (const City& city : WorldManager::Cities()) EXPECT_TRUE(reached.contains(Grid(city.Position))) << city.Id;
  for (Cell mine : WorldManager::Mines()) EXPECT_TRUE(reached.contains(Grid(mine))) << mine.x << " " << mine.y;
  for (const engine::Tilemap* pool : {&Maps.WoodTilemap, &Maps.HuntTilemap})
    for (GridCell cell : pool->OccupiedCells())
      EXPECT_TRUE(reached.contains(cell)) << pool->Name() << " " << cell.X << " " << cell.Y << " is out of reach";
}

TEST_F(WorldMapContent, EveryTilePictureExists) {
  for (const engine::Tilemap* map : {&Maps.Ground, &Maps.BlockedTilemap, &Maps.Shore, &Maps.Decoration,
                                     &Maps.WoodTilemap, &Maps.HuntTilemap})
    for (const auto& [cell, tile] : map->Cells())
      EXPECT_TRUE(engine::Resources::LoadSprite(tile.Picture)) << map->Name() << ": " << tile.Picture;
}

// Walks the world screen's objects for the farm plots, in file order.
void CollectPlots(const rapidjson::Value& objects, std::vector<const rapidjson::Value*>& plots) {
  for (const rapidjson::Value& object : objects.GetArray()) {
    // An object is added before its children are visited, and the test relies on that order to
    // match plots to cities. The pointers lead into the parsed document, so it must outlive the
    // list.
    if (object.HasMember("tag") && std::string(object["tag"].GetString()) == "FarmSlot") plots.push_back(&object);
    if (object.HasMember("children")) CollectPlots(object["children"], plots);
  }
}

TEST_F(WorldMapContent, TheTwelvePlotsLieOnBlockedFarmlandBesideTheirCity) {
  std::ifstream file(std::string(TIERLANDS_ASSETS_DIR) + "/Scenes/World.json");
  std::stringstream text;
  text << file.rdbuf();
  rapidjson::Document scene;
  scene.Parse(text.str().c_str());
  // A file that cannot be opened leaves the text empty, which is a parse error too, so it is
  // caught here.
  ASSERT_FALSE(scene.HasParseError());
  std::vector<const rapidjson::Value*> plots;
  CollectPlots(scene["objects"], plots);
  // The exact count also limits the city index below to 0 to 3.
  ASSERT_EQ(plots.size(), 12u);
  for (size_t index = 0; index < plots.size(); ++index) {
    const rapidjson::Value* farmSlot = nullptr;
    for (const rapidjson::Value& component : (*plots[index])["components"].GetArray())
      if (std::string(component["type"].GetString()) == "FarmSlot") farmSlot = &component;
    ASSERT_NE(farmSlot, nullptr) << "plot " << index;
    const GridCell cell{(*farmSlot)["CellX"].GetInt(), (*farmSlot)["CellY"].GetInt()};
    // Plots come in groups of three per city, in file order: plots 0 to 2 belong to city 0, and
    // plot 11 to city 11 / 3 = 3.
    const City& city = WorldManager::Cities()[index / 3];
    EXPECT_TRUE(Blocked(cell)) << "plot " << index << " lies on a cell the token can enter";
    // Distance is counted in steps along the axes: an offset of (1, 1) gives 2 and passes, (2, 1)
    // gives 3 and fails.
    EXPECT_LE(std::abs(cell.X - city.Position.x) + std::abs(cell.Y - city.Position.y), 2)
        << "plot " << index << " is not beside city " << city.Id;
  }
}

}  // namespace
}  // namespace game
