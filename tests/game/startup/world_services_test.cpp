// The services the client installs: the header start-up fills, screen reloads, and no save before start-up
// went through.
#include "game/ui/world_services.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/net/api_connect.h"
#include "tests/game/startup/startup_fixture.h"

namespace game::testing {
namespace {

class WorldServicesTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Only possible after the base SetUp, which makes the session. From here on the session
    // reports to these services instead of the recording ones.
    World.emplace(Session());
    Session().UseServices(&*World);
  }
  std::string TextAt(const std::string& path) { return Object(path).GetComponent<engine::Text>()->Content(); }

  std::optional<WorldServices> World;  // the session's, made as the test starts
};

TEST_F(WorldServicesTest, StartUpShowsTheNewPlayersCountersInTheHeader) {
  EnterWorld();
  EXPECT_EQ(TextAt("UICanvas/Header/ActionPoints/Text"), "24/48");
  EXPECT_EQ(TextAt("UICanvas/Header/DungeonPoints/Text"), "4/8");
  EXPECT_EQ(TextAt("UICanvas/Header/Crowns/Text"), "200");
}

TEST_F(WorldServicesTest, ReloadingTheShownScreenBuildsItAgain) {
  EnterWorld();
  ASSERT_TRUE(Game().LoadScene("Player"));
  Frames(1);
  // A handle, not a path: after the reload the path finds the new canvas, and only the handle can
  // tell that the old one was destroyed.
  engine::Handle<engine::GameObject> before = Object("PlayerCanvas").Self();
  EXPECT_EQ(World->ActiveScreenName(), "Player");
  World->LoadSceneHelper("Player");
  Frames(1);
  EXPECT_FALSE(before);
  EXPECT_EQ(World->ActiveScreenName(), "Player");
}

// Start-up first runs against a port where no server is expected, then is retried on the real one.
// The session and its world stay the same throughout, since ConnectTo changes only the client.
TEST_F(WorldServicesTest, NoSaveLeavesBeforeStartUpWentThrough) {
  ConnectTo("http://127.0.0.1:1/api/");
  EnterWorld();
  World->MarkRecordChanged();
  EXPECT_FALSE(Session().Saves().HasWorkLeft());

  ConnectTo(ServerUrl());
  Object("ConnectionCanvas/Panel/RetryButton").GetComponent<engine::Button>()->Click();
  World->MarkRecordChanged();
  EXPECT_FALSE(Session().Saves().HasWorkLeft()) << "the record has not landed yet";
  FinishStartup();
  FinishSaves();  // the start-up's own checks and first save
  World->MarkRecordChanged();
  // FinishSaves has just emptied the queue, so the work seen here can only come from the mark
  // above.
  EXPECT_TRUE(Session().Saves().HasWorkLeft());
}

}  // namespace
}  // namespace game::testing
