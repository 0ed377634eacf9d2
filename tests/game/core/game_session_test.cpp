// What a game session keeps apart and what it refuses: two sessions share no record, catalogue, services,
// ladders or parts, and a rule that would speak or count where nothing listens stops with an error.
#include "game/core/game_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/file_credential_store.h"
#include "engine/platform/settings.h"
#include "game/achievements/achievements_manager.h"
#include "game/core/game_error.h"
#include "game/core/item_database.h"
#include "game/progression/player_data.h"
#include "game/world/world_run.h"
#include "tests/game/progression/fake_achievement_checks.h"
#include "tests/game/support/recording_game_services.h"
#include "tests/game/support/temp_folder.h"
#include "tests/game/support/test_items.h"

namespace game::testing {
namespace {

// Holds a second session beside the test's own and gives each its own recorders, so a call that
// reaches the wrong session shows up in the wrong recorder. RulesTest::SetUp runs before the fakes
// are attached because the test's own session comes from that base.
class TwoSessions : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    Session().UseAchievements(&Achievements);
    Other->UseServices(&OtherServices);
    Other->UseAchievements(&OtherAchievements);
  }

  FakeAchievementChecks Achievements, OtherAchievements;
  RecordingGameServices OtherServices;
  // A second player's session beside the test's own, with services and ladders of its own.
  tierlands::testing::TempFolder OtherFolder;
  // OtherFolder stands above the settings and credentials because members are initialised in order
  // and both need its path.
  engine::Settings OtherSettings = engine::Settings::Open(OtherFolder.Path());
  engine::FileCredentialStore OtherCredentials{OtherFolder.Path()};
  // Declared last, so it is destroyed first, while the settings, credentials and fakes handed to
  // it still exist. Its ApiConnect is built from an error in place of a connection.
  std::unique_ptr<GameSession> Other = std::make_unique<GameSession>(std::make_unique<ApiConnect>(
      base::Error::Unavailable("no server for the other session"), OtherSettings, OtherCredentials));
};

TEST_F(TwoSessions, ARuleChangesAndTellsOnlyItsOwnSession) {
  Other->Record().Crowns = 7;
  PlayerData::UpdateCrowns(Session(), true, 50);
  EXPECT_EQ(player().Crowns, 50);
  EXPECT_EQ(Services.HeaderRefreshes, 1);
  // Comparing the whole list also catches a second report of the same change.
  EXPECT_EQ(Achievements.Reports, std::vector<std::string>{"Crowns 50"});
  EXPECT_EQ(Other->Record().Crowns, 7);
  EXPECT_EQ(OtherServices.HeaderRefreshes, 0);
  EXPECT_TRUE(OtherAchievements.Reports.empty());
}

TEST_F(TwoSessions, EachSessionLooksItemsUpInItsOwnCatalogue) {
  Session().Catalogue().Database = {WoodBase()};
  ASSERT_TRUE(ItemDatabase::GetItemByName(Session().Catalogue(), "t1_wood_base"));
  // Asked in the capitals the entry is stored under, so the miss comes from the separate catalogue
  // and not from letter case.
  EXPECT_FALSE(ItemDatabase::GetItemByName(Other->Catalogue(), "T1_WOOD_BASE"));
}

TEST_F(TwoSessions, APartIsMadeOncePerSession) {
  WorldRun& run = WorldRun::Of(Session());
  run.woodsTilesPositions = {Cell(1, 2)};
  EXPECT_EQ(&WorldRun::Of(Session()), &run);
  EXPECT_TRUE(WorldRun::Of(*Other).woodsTilesPositions.empty());
}

TEST_F(TwoSessions, TheAchievementsManagerIsMadeOnceAndBecomesTheSessionsLadders) {
  // SetUp installed a fake; taking it off first means the ladders found below can have come only
  // from AchievementsManager::Of.
  Other->UseAchievements(nullptr);
  AchievementsManager& manager = AchievementsManager::Of(*Other);
  EXPECT_EQ(&AchievementsManager::Of(*Other), &manager);
  EXPECT_EQ(&Other->Achievements(), &manager);
  EXPECT_EQ(&manager.Session, Other.get());
  EXPECT_EQ(&Session().Achievements(), &Achievements) << "the test's own session keeps its ladders";
}

TEST_F(TwoSessions, NothingInstalledIsAnErrorNotASilentRule) {
  // SetUp filled both places, so the test empties them to reach the state in which a rule must
  // throw.
  Other->UseServices(nullptr);
  Other->UseAchievements(nullptr);
  EXPECT_THROW(PlayerData::UpdateCrowns(*Other, false, 5), GameError) << "no services to show the change";
  EXPECT_THROW(Other->Achievements(), GameError);
}

}  // namespace
}  // namespace game::testing
