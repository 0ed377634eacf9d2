// The map's generation and the token's moves, as a player meets them: the first forests and hunting grounds,
// pools that stay the same across visits, the arrows beside blocked cells, taps that land on the interface,
// cities that zoom the camera and open their panel, and a dungeon run that keeps the token in its city.
#include <algorithm>
#include <set>
#include <utility>

#include "engine/ui/canvas.h"
#include "game/records/dungeon.h"
#include "game/ui/world/the_camera.h"
#include "game/ui/world/world_screen.h"
#include "game/world/world_manager.h"
#include "game/world/world_run.h"
#include "game/world/world_tilemaps.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

class WorldMap : public WorldTest {
 protected:
  static std::vector<Cell> Cells(const rapidjson::Value& list) {
    std::vector<Cell> cells;
    for (const rapidjson::Value& cell : list.GetArray()) cells.emplace_back(cell[0].GetInt(), cell[1].GetInt());
    // Sorted by x, then y, so two lists compare equal whatever order the game wrote them in.
    std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
    return cells;
  }
  static const WorldTilemaps& ShippedMap() {
    // A copy loaded apart from the screen's own maps, so it keeps the template cells as shipped
    // whatever a test does in the world.
    static const WorldTilemaps maps =
        WorldTilemaps::Load(std::string(TIERLANDS_ASSETS_DIR) + "/" + WorldTilemaps::MapResource).Value();
    return maps;
  }
  Cell Token() { return Cell(Session().Record().WorldX, Session().Record().WorldY); }
};

TEST_F(WorldMap, ANewPlayerGetsEightForestsAndEightHuntingGroundsOnTemplateCells) {
  Enter(Returning(Cell(0, 13)));
  const Player& player = Session().Record();
  for (const auto& [placed, pool] : {std::pair(&player.WoodsTiles, &ShippedMap().WoodTilemap),
                                     std::pair(&player.HuntsTiles, &ShippedMap().HuntTilemap)}) {
    // The set drops duplicates: a cell placed twice would leave fewer than eight distinct cells
    // and fail the size check.
    std::set<std::pair<int32_t, int32_t>> distinct;
    for (Cell cell : *placed) {
      distinct.insert({cell.x, cell.y});
      EXPECT_TRUE(pool->HasTile({cell.x, cell.y})) << pool->Name() << " " << cell.x << " " << cell.y;
    }
    EXPECT_EQ(distinct.size(), 8u) << pool->Name();
  }
  // Drawing a cell takes it out of its pool, so after eight draws each pool is eight short of its
  // template.
  EXPECT_EQ(WorldRun::Of(Session()).woodsTilesPositions.size(), ShippedMap().WoodTilemap.Count() - 8);
  EXPECT_EQ(WorldRun::Of(Session()).huntsTilesPositions.size(), ShippedMap().HuntTilemap.Count() - 8);
}

TEST_F(WorldMap, VisitsAndRestartsKeepTheCellsAndDoNotGrowThePools) {
  Player saved = Returning(Cell(0, 13));
  // With eight cells of each kind already in the record there is nothing to draw, which is why the
  // pools below are expected at their full template size, not eight short.
  saved.WoodsTiles = {Cell(0, 12), Cell(3, 21), Cell(4, 21), Cell(1, 19), Cell(1, 18), Cell(9, 9), Cell(8, 9),
                      Cell(7, 8)};  // (0, 12) lies on no template: it is drawn as it is
  saved.HuntsTiles = {Cell(-2, 12), Cell(-1, 11), Cell(0, 11), Cell(-1, 10), Cell(-2, 9), Cell(8, 17), Cell(9, 17),
                      Cell(10, 17)};
  Enter(saved);
  const std::vector<Cell> forests = Session().Record().WoodsTiles;
  EXPECT_EQ(forests, saved.WoodsTiles);
  EXPECT_TRUE(Handles().World->Maps().FrontTilemap.HasTile({0, 12}));

  for (int visit = 0; visit < 3; ++visit) {
    // Loading the scene again sets the world up again. If the pools were added to rather than
    // rebuilt, their sizes would grow with each of the three visits.
    Run("scene World\nframes 2\n");
    EXPECT_EQ(WorldRun::Of(Session()).woodsTilesPositions.size(), ShippedMap().WoodTilemap.Count())
        << "visit " << visit;
    EXPECT_EQ(WorldRun::Of(Session()).huntsTilesPositions.size(), ShippedMap().HuntTilemap.Count())
        << "visit " << visit;
  }
  LeaveToMenu();
  EnterWorld();
  EXPECT_EQ(Session().Record().WoodsTiles, forests);
  EXPECT_EQ(WorldRun::Of(Session()).woodsTilesPositions.size(), ShippedMap().WoodTilemap.Count());
}

TEST_F(WorldMap, ArrowsShowOnTheFreeSidesOnly) {
  Enter(Returning(Cell(0, 13)));
  // One free cell of the map for each count of blocked sides there is (a connected map has none with four).
  std::set<size_t> seen;
  for (const auto& [grid, tile] : ShippedMap().Ground.Cells()) {
    const Cell cell(grid.X, grid.Y);
    // The set holds counts of free sides. Once a cell with three free sides has been tried, 3 is
    // in the set and later cells with three are passed over, so at most four cells are visited.
    if (ShippedMap().BlockedTilemap.HasTile(grid) || seen.contains(FreeNeighbours(cell).size())) continue;
    if (FreeNeighbours(cell).empty()) continue;
    seen.insert(FreeNeighbours(cell).size());
    // Moves the token directly rather than by a tap, because the chosen cells lie anywhere on the
    // map and need not be next to each other.
    WorldManager::MovePlayer(Session(), cell.x, cell.y);
    std::vector<Cell> expected = FreeNeighbours(cell);
    // The same order as Cells uses, without which equal sets of arrows could compare as different.
    std::sort(expected.begin(), expected.end(),
              [](Cell a, Cell b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
    EXPECT_EQ(Cells(DumpWorld()["arrows"]), expected) << "at " << cell.x << " " << cell.y;
  }
  // Shows that the loop did test a cell for each count; without it, a map that offered no such
  // cells would pass unnoticed.
  EXPECT_EQ(seen, (std::set<size_t>{1, 2, 3, 4}));
}

TEST_F(WorldMap, EnteringACityZoomsAndOpensItsPanelAndLeavingUndoesIt) {
  Enter(Returning(Cell(0, 13)));
  // The city cell is one above the start, so a single step enters it. The 90 frames give the
  // camera time to finish its zoom, as the size is then compared with its exact end value.
  Run("tap-cell 0 14\nframes 90\n");
  rapidjson::Document dump = DumpWorld();
  EXPECT_EQ(dump["city"].GetInt(), 2);
  EXPECT_DOUBLE_EQ(dump["cameraSize"].GetDouble(), 450);
  EXPECT_TRUE(Object("WorldCanvas/CityPanel").ActiveSelf());
  EXPECT_TRUE(Object("UICanvas/CompanionButton").ActiveSelf());
  EXPECT_EQ(Session().Record().CurrentCity->Element, Elements::Earth);

  Run("tap-cell 0 13\nframes 90\n");
  dump = DumpWorld();
  EXPECT_TRUE(dump["city"].IsNull());
  // The larger size shows more of the map: 640 is the view outside a city, 450 the closer one
  // inside.
  EXPECT_DOUBLE_EQ(dump["cameraSize"].GetDouble(), 640);
  EXPECT_FALSE(Object("WorldCanvas/CityPanel").ActiveSelf());
  EXPECT_FALSE(Object("UICanvas/CompanionButton").ActiveSelf());
  EXPECT_FALSE(Session().Record().CurrentCity.has_value());
}

TEST_F(WorldMap, NoMoveWhileTheInfoPanelIsOpen) {
  Enter(Returning(Cell(0, 13)));
  Services.ShowInfoPanel(InfoPanelRequest::Message("a message"));
  // This cell is next to the token and free, so the tap would be an ordinary step if the panel
  // were closed.
  Run("tap-cell 1 13\n");
  EXPECT_EQ(Token(), Cell(0, 13));
}

TEST_F(WorldMap, ATapOnAButtonLyingOverAnArrowDoesNotMove) {
  Enter(Returning(Cell(0, 13)));
  // Aim the camera so the arrow on (1, 13) lies under the chest button (its centre at 656, 1086).
  const engine::WorldPoint arrow = WorldManager::CellCentre(Session(), Cell(1, 13));
  // The screen's middle is (360, 640). Aiming 656 - 360 = 296 left of the arrow puts it 296 right
  // of the middle. World y grows upwards and screen y downwards, so aiming 1086 - 640 = 446 above
  // the arrow puts it 446 below the middle. This holds while one world unit covers one pixel.
  TheCamera::MoveCamera(Session(), arrow.X - (656 - 360), arrow.Y + (1086 - 640), false);
  Frames(120);
  const TheCamera& camera = *Handles().Camera.Get();
  const engine::ScreenPoint under = camera.Camera.WorldToScreen(arrow);
  // Stops the test if the camera did not arrive: the tap would then miss the arrow, and a token
  // that stayed put would prove nothing.
  ASSERT_NEAR(under.X, 656, 1);
  ASSERT_NEAR(under.Y, 1086, 1);

  Run("tap 656 1086\n");
  EXPECT_EQ(Token(), Cell(0, 13));
  // An unmoved token alone could also mean that the tap hit nothing; the open chest shows that the
  // button took it.
  EXPECT_TRUE(Object("ChestCanvas").GetComponent<engine::Canvas>()->Enabled()) << "the button got the tap";
}

TEST_F(WorldMap, ARunningDungeonKeepsTheTokenInItsCity) {
  Player saved = Returning(Cell(0, 14));
  Dungeon earth;
  earth.Element = Elements::Earth;
  earth.StartTimestamp = 1'700'000'000;
  saved.Dungeons = {earth};
  // The record must agree with itself: the token's cell, the current city and the dungeon's
  // element all name the Earth city at (0, 14).
  saved.CurrentCity = City(2, Cell(0, 14), Elements::Earth);
  Enter(saved);
  EXPECT_TRUE(DumpWorld()["arrows"].GetArray().Empty());
  // Taps a raw screen point, since no arrow is drawn to aim at. The empty arrow list and the
  // unmoved token are separate checks: hiding the arrows alone would not prove that a tap is
  // refused.
  Run("tap 360 704\nframes 2\n");  // where the arrow below the token would be
  EXPECT_EQ(Token(), Cell(0, 14));
}

}  // namespace
}  // namespace game::testing
