// Tap to walk: a tap on a far cell walks the token there step by step on the shortest way round the map's
// obstacles, each step a move of its own (the arrows drawn again, the record saved); a tap on a cell no way
// leads to says so and moves nothing; a key or an arrow still moves one cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/localization_table.h"
#include "engine/platform/settings.h"
#include "game/ui/world/the_camera.h"
#include "game/ui/world/world_screen.h"
#include "game/ui/world_services.h"
#include "game/world/token_walk.h"
#include "game/world/world_manager.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

// --- the shortest way, on small drawn grids: '#' blocked, 'S' start, 'T' target ('X' a blocked one), y up from
// the last row

struct WayCase {
  const char* Name;
  std::vector<std::string> Rows;  // top row first
  std::optional<size_t> Steps;    // none: no way
};

class ShortestWay : public ::testing::TestWithParam<WayCase> {};

TEST_P(ShortestWay, TakesTheFewestStepsOrNone) {
  const WayCase& given = GetParam();
  const int32_t height = static_cast<int32_t>(given.Rows.size());
  Cell start, target;
  auto at = [&](Cell cell) -> char {
    if (cell.y < 0 || cell.y >= height || cell.x < 0) return '#';
    const std::string& row = given.Rows[static_cast<size_t>(height - 1 - cell.y)];
    return static_cast<size_t>(cell.x) < row.size() ? row[static_cast<size_t>(cell.x)] : '#';
  };
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < static_cast<int32_t>(given.Rows[0].size()); ++x) {
      if (at(Cell(x, y)) == 'S') start = Cell(x, y);
      if (at(Cell(x, y)) == 'T' || at(Cell(x, y)) == 'X') target = Cell(x, y);
    }
  const auto free = [&](Cell cell) { return at(cell) != '#' && at(cell) != 'X'; };
  const auto way = TokenWalk::ShortestWay(start, target, free, 1000);
  ASSERT_EQ(way.has_value(), given.Steps.has_value());
  if (!way) return;
  ASSERT_EQ(way->size(), *given.Steps);
  EXPECT_EQ(way->back(), target);
  Cell from = start;
  for (Cell step : *way) {  // each step one cell left, up, down or right, onto a free cell
    EXPECT_EQ(std::abs(step.x - from.x) + std::abs(step.y - from.y), 1);
    EXPECT_NE(at(step), '#');
    from = step;
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, ShortestWay,
                         ::testing::Values(WayCase{"Straight", {"S..T"}, 3},
                                           WayCase{"RoundAWall", {"....", "S#.T", ".#..", "...."}, 5},
                                           WayCase{"ThroughAWindingCorridor", {"S#...", ".#.#.", "...#T"}, 10},
                                           WayCase{"WalledOff", {"S.#T", "..#."}, std::nullopt},
                                           WayCase{"OntoABlockedCell", {"S.X"}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ShortestWayLimits, StopsSearchingAfterTheLimitOnAnEndlessPlain) {
  const auto endless = [](Cell) { return true; };
  EXPECT_FALSE(TokenWalk::ShortestWay(Cell(0, 0), Cell(500, 500), endless, 100));
  EXPECT_FALSE(TokenWalk::ShortestWay(Cell(2, 2), Cell(2, 2), endless, 100)) << "no walk onto the token's cell";
}

// --- on the world screen, against the real server

class TapToWalk : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    TheGamesServices.emplace(Session());
    Session().UseServices(&*TheGamesServices);  // moves reach the save queue as in the game
  }
  Cell Token() { return Cell(Session().Record().WorldX, Session().Record().WorldY); }
  std::string TapCell(Cell cell) { return "tap-cell " + std::to_string(cell.x) + " " + std::to_string(cell.y) + "\n"; }
  // A tap on cell where the camera aims now, mid-walk (tap-cell would wait for the camera, and the walk, to end).
  void TapNow(Cell cell) {
    const engine::ScreenPoint at =
        Handles().Camera->Camera.WorldToScreen(WorldManager::CellCentre(Session(), cell));
    Run("tap " + std::to_string(at.X) + " " + std::to_string(at.Y) + "\n");
  }

  std::optional<WorldServices> TheGamesServices;  // the session's, made as the test starts
};

TEST_F(TapToWalk, AFarTapWalksRoundTheRocksStepByStepAndSavesWhereItEnds) {
  // The rocks of (4..6, 9..11) stand between: the shortest way round is 8 steps, over or under them.
  Enter(Returning(Cell(3, 10)));
  const Cell target(7, 10);
  Run(TapCell(target));
  EXPECT_EQ(Token(), Cell(3, 11)) << "the first step goes at once";
  EXPECT_TRUE(WorldManager::IsWalking(Session()));

  std::vector<Cell> walked{Cell(3, 10), Cell(3, 11)};
  for (int frame = 0; frame < 120 && Token() != target; ++frame) {
    Frames(1);
    if (Token() != walked.back()) walked.push_back(Token());
  }
  EXPECT_EQ(Token(), target);
  EXPECT_FALSE(WorldManager::IsWalking(Session()));
  EXPECT_EQ(walked.size(), 9u) << "the start and one cell a step";
  for (size_t step = 1; step < walked.size(); ++step) {
    const std::vector<Cell> free = FreeNeighbours(walked[step - 1]);
    EXPECT_NE(std::find(free.begin(), free.end(), walked[step]), free.end())
        << "a step from " << walked[step - 1].x << " " << walked[step - 1].y << " onto no free neighbour";
  }
  // The arrows stand round the end cell, as after any move.
  const rapidjson::Document dump = DumpWorld();
  EXPECT_EQ(dump["arrows"].Size(), FreeNeighbours(target).size());

  FinishSaves();
  const std::optional<Player> saved = ServerRecord();
  ASSERT_TRUE(saved);
  EXPECT_EQ(Cell(saved->WorldX, saved->WorldY), target);
}

struct UnreachableCase {
  const char* Language;
  const char* Said;
};

class TapOnNoWay : public TapToWalk, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(TapOnNoWay, SaysSoInThePlayersLanguageAndMovesNothing) {
  engine::Settings::Current().SetString("lang", GetParam().Language);
  Enter(Returning(Cell(3, 10)));
  ASSERT_EQ(engine::LocalizationTable::Current()->CurrentLanguage(), GetParam().Language);
  Run(TapCell(Cell(5, 10)) + "frames 30\n");  // a rock
  EXPECT_EQ(Token(), Cell(3, 10));
  EXPECT_FALSE(WorldManager::IsWalking(Session()));
  EXPECT_NE(Run("dump tree\n").find(GetParam().Said), std::string::npos) << "no floating text says so";
}

INSTANTIATE_TEST_SUITE_P(Languages, TapOnNoWay,
                         ::testing::Values(UnreachableCase{"English", "No way leads there"},
                                           UnreachableCase{"French", "Aucun chemin ne mène là"}),
                         [](const auto& info) { return std::string(info.param.Language); });

TEST_F(TapToWalk, ANewTapTurnsTheWalkAndAKeyEndsIt) {
  Enter(Returning(Cell(3, 10)));
  Run(TapCell(Cell(7, 10)));
  Frames(10);
  ASSERT_TRUE(WorldManager::IsWalking(Session()));
  TapNow(Cell(1, 10));
  for (int frame = 0; frame < 120 && Token() != Cell(1, 10); ++frame) Frames(1);
  EXPECT_EQ(Token(), Cell(1, 10)) << "the second tap's way is walked";

  Run(TapCell(Cell(3, 4)));
  ASSERT_TRUE(WorldManager::IsWalking(Session()));
  Run("key right\nframes 1\n");
  const Cell afterKey = Token();
  EXPECT_FALSE(WorldManager::IsWalking(Session()));
  Frames(60);
  EXPECT_EQ(Token(), afterKey) << "the key ended the walk";
}

TEST_F(TapToWalk, NoWalkWhileTheInfoPanelIsOpen) {
  Enter(Returning(Cell(3, 10)));
  TheGamesServices->ShowInfoPanel(InfoPanelRequest::Message("a message"));
  Run(TapCell(Cell(3, 4)) + "frames 60\n");
  EXPECT_EQ(Token(), Cell(3, 10));
}

}  // namespace
}  // namespace game::testing
