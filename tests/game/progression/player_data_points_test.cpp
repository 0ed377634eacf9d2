/*
 * Checks the counters a player spends or earns, the chest places and the farm plots, each through
 * a PlayerData call on the session. A call changes the record, and the tests then compare the
 * record with what the recording services and achievement checks were told. Points and crowns mark
 * the record changed at once, while new chest places leave that to the periodic save. Counts in
 * Services add up until a test resets them, so the place of a reset decides what an expected
 * number covers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/game_error.h"
#include "game/core/game_session.h"
#include "game/progression/player_data.h"
#include "tests/game/progression/progression_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ProgressionTest;

class PointsTest : public ProgressionTest {};

// Every change of points or crowns: the counter moves, the spending (points) or earning (crowns) is reported,
// the header is redrawn and the record is marked changed exactly once.
TEST_F(PointsTest, EachChangeMovesItsCounterReportsRefreshesAndPostsOnce) {
  const struct {
    const char* Name;
    std::function<void(GameSession&)> Change;
    // A pointer to member lets one loop set and read whichever counter the row is about.
    int32_t Player::*Counter;
    int32_t Before;
    int32_t Expected;
    std::vector<std::string> ExpectedReports;
  } cases[] = {
      {"action points added, above the maximum",
       [](GameSession& session) { PlayerData::UpdateActionsPoints(session, true, 5); },
       &Player::ActionPoints,
       46,
       51,
       {}},
      {"action points spent",
       [](GameSession& session) { PlayerData::UpdateActionsPoints(session, false, 3); },
       &Player::ActionPoints,
       24,
       21,
       {"ActionPoints 3"}},
      {"action points spent below zero",
       [](GameSession& session) { PlayerData::UpdateActionsPoints(session, false, 2); },
       &Player::ActionPoints,
       1,
       -1,
       {"ActionPoints 2"}},
      {"dungeon points added",
       [](GameSession& session) { PlayerData::UpdateDungeonPoints(session, true, 4); },
       &Player::DungeonPoints,
       4,
       8,
       {}},
      {"dungeon points spent",
       [](GameSession& session) { PlayerData::UpdateDungeonPoints(session, false, 1); },
       &Player::DungeonPoints,
       4,
       3,
       {"DungeonPoints 1"}},
      {"crowns earned",
       [](GameSession& session) { PlayerData::UpdateCrowns(session, true, 50); },
       &Player::Crowns,
       200,
       250,
       {"Crowns 50"}},
      {"crowns spent",
       [](GameSession& session) { PlayerData::UpdateCrowns(session, false, 50); },
       &Player::Crowns,
       200,
       150,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new record and new services make the expected single refresh and single record change
    // count for this case alone. Achievements is a separate object, so its reports are cleared on
    // their own.
    Session().Record() = Player{};
    Services = {};
    Achievements.Reports.clear();
    player().*c.Counter = c.Before;

    c.Change(Session());

    EXPECT_EQ(player().*c.Counter, c.Expected);
    EXPECT_EQ(Achievements.Reports, c.ExpectedReports);
    EXPECT_EQ(Services.HeaderRefreshes, 1);
    EXPECT_EQ(Services.RecordChanges, 1);
  }
}

// Nothing is reset between the calls, so 3 shows that changes made in a row are not merged into
// one.
TEST_F(PointsTest, ABurstOfChangesPostsOncePerChange) {
  PlayerData::UpdateActionsPoints(Session(), false, 1);
  PlayerData::UpdateCrowns(Session(), true, 3);
  PlayerData::UpdateDungeonPoints(Session(), false, 1);
  EXPECT_EQ(Services.RecordChanges, 3);
}

TEST_F(PointsTest, ChestSlotsAreUnlockedOneEmptySlotEach) {
  const struct {
    int32_t Count;
    // Zero and negative counts leave the 20 places as they are: a count of -2 takes none away.
    int32_t ExpectedPlaces;
  } cases[] = {{1, 21}, {3, 23}, {0, 20}, {-2, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Count);
    player().NbChestSlotsUnlocked = 20;
    // Only this counter is reset per case. RecordChanges keeps adding up, so the check after the
    // loop covers the four cases together.
    Services.EmptyChestSlotsAdded = 0;

    PlayerData::AddChestSlot(Session(), c.Count);

    EXPECT_EQ(player().NbChestSlotsUnlocked, c.ExpectedPlaces);
    EXPECT_EQ(Services.EmptyChestSlotsAdded, c.ExpectedPlaces - 20);
  }
  EXPECT_EQ(Services.RecordChanges, 0);  // the periodic save carries the new places
}

TEST_F(PointsTest, AFarmPlotIsAddedEmptyInTheCityTheTokenStandsOn) {
  // A plot in another city is already there, so the new one must come second and take its city
  // from CurrentCity, not from its neighbour.
  player().FarmDatas.push_back(FarmData{.City = City(1, {0, 0}, Elements::Fire)});
  player().CurrentCity = City(2, {5, 7}, Elements::Ice);

  PlayerData::AddFarmSlot(Session());

  ASSERT_EQ(player().FarmDatas.size(), 2u);
  const FarmData& plot = player().FarmDatas[1];
  EXPECT_EQ(plot.City, City(2, {5, 7}, Elements::Ice));
  EXPECT_FALSE(plot.Item);
  EXPECT_EQ(plot.StartTimestamp, 0);
}

// The fresh player stands on no city. The call throws before it appends, so no half-made plot
// stays in the record.
TEST_F(PointsTest, AFarmPlotNeedsACity) {
  EXPECT_THROW(PlayerData::AddFarmSlot(Session()), GameError);
  EXPECT_THAT(player().FarmDatas, IsEmpty());
}

}  // namespace
}  // namespace game
