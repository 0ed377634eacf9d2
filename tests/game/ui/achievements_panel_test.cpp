// The achievements panel on the kept interface: opened by the header's button once the tutorial is over, paged,
// its page kept while closed and across screens, and closed by the menu bar.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/achievements/achievements_manager.h"
#include "game/records/player.h"
#include "game/ui/world_services.h"
#include "tests/game/startup/startup_fixture.h"

namespace game::testing {
namespace {

class AchievementsPanelTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    GameServices::Install(&World);
    Player record;
    record.DeviceUniqueIdentifier = Device;
    record.TutorialStep = 13;
    record.NbChestSlotsUnlocked = 20;
    record.NbDungeonDefeats = 16;
    PutServerRecord(record);
    AchievementsManager::Instance().CurrentPage = 0;
    EnterWorld();
  }
  void Press(const std::string& path) {
    auto* button = Object(path).GetComponent<engine::Button>();
    button->Invoke([pressed = engine::HandleOf(*button)] { if (engine::Button* still = pressed.Get()) still->Click(); }, 0);
    Frames(2);
  }
  bool Open() { return Object("AchievementsCanvas").GetComponent<engine::Canvas>()->Enabled(); }
  bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
  std::string Text(const std::string& name) {
    return Object("AchievementsCanvas/AchievementsPanel/" + name).GetComponent<engine::Text>()->Content();
  }
  const std::string Panel = "AchievementsCanvas/AchievementsPanel/";
  WorldServices World;
};

TEST_F(AchievementsPanelTest, OpensOnTheIntroductionPagesThroughAndKeepsItsPage) {
  ASSERT_TRUE(Shown("UICanvas/Header/AchievementsButton"));
  EXPECT_FALSE(Open());
  Press("UICanvas/Header/AchievementsButton");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Text("Title"), "Achievements");
  EXPECT_FALSE(Shown(Panel + "PrevButton"));
  EXPECT_TRUE(Shown(Panel + "NextButton"));

  for (int page = 1; page <= 14; ++page) Press(Panel + "NextButton");
  EXPECT_EQ(AchievementsManager::Instance().CurrentPage, 14);
  EXPECT_FALSE(Shown(Panel + "NextButton"));
  EXPECT_TRUE(Shown(Panel + "PrevButton"));
  EXPECT_NE(Text("RightText").find("16\n<color=green>15</color>/<color=red>30</color>"), std::string::npos)
      << "the dungeon defeats ladder: " << Text("RightText");
  Press(Panel + "PrevButton");
  EXPECT_EQ(Text("Title"), "Adventure");

  Press("UICanvas/Header/AchievementsButton");
  EXPECT_FALSE(Open());
  Game().LoadScene("Player");
  Frames(2);
  Press("UICanvas/Header/AchievementsButton");
  ASSERT_TRUE(Open()) << "the panel lives on across screens";
  EXPECT_EQ(AchievementsManager::Instance().CurrentPage, 13) << "reopened on the page last shown";

  Press("UICanvas/MenuBar/CraftButton");
  EXPECT_FALSE(Open()) << "the menu bar closes the panel";
  EXPECT_EQ(AchievementsManager::Instance().CurrentPage, 13);
}

}  // namespace
}  // namespace game::testing
