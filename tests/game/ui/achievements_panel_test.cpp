// The achievements panel on the kept interface: opened by the header's button once the tutorial is over, paged,
// its page kept while closed and across screens, and closed by the menu bar.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/achievements/achievements_manager.h"
#include "game/records/player.h"
#include "game/ui/progress_bar.h"
#include "game/ui/world_services.h"
#include "tests/game/startup/startup_fixture.h"

namespace game::testing {
namespace {

// Starts each test in the world with a player whose tutorial is over and whose counters lie
// between two levels of their ladders, so that reached levels, open levels and a partly filled bar
// can all be checked.
class AchievementsPanelTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    World.emplace(Session());
    Session().UseServices(&*World);
    Player record;
    record.DeviceUniqueIdentifier = Device;
    // One past the last quest, step 12.
    record.TutorialStep = 13;
    record.NbChestSlotsUnlocked = 20;
    // One above the level at 15, with the next at 30.
    record.NbDungeonDefeats = 16;
    record.NbCraftsByType.Set(SpecializationTypes::LightArmor, 12);
    // Has to be on the server before EnterWorld, because start-up fetches the record from there.
    PutServerRecord(record);
    AchievementsManager::Of(Session()).CurrentPage = 0;
    EnterWorld();
  }
  void Press(const std::string& path) {
    auto* button = Object(path).GetComponent<engine::Button>();
    // The click is scheduled and runs while the frames below step. By then the button may be gone,
    // so the call holds a handle and checks it instead of keeping the pointer.
    button->Invoke([pressed = engine::HandleOf(*button)] { if (engine::Button* still = pressed.Get()) still->Click(); }, 0);
    Frames(2);
  }
  bool Open() { return Object("AchievementsCanvas").GetComponent<engine::Canvas>()->Enabled(); }
  // Object throws on an unknown path, so false means hidden and never missing.
  bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
  std::string Text(const std::string& name) {
    return Object("AchievementsCanvas/AchievementsPanel/" + name).GetComponent<engine::Text>()->Content();
  }
  const std::string Panel = "AchievementsCanvas/AchievementsPanel/";
  std::optional<WorldServices> World;  // the session's, made as the test starts
};

TEST_F(AchievementsPanelTest, OpensOnTheIntroductionPagesThroughAndKeepsItsPage) {
  ASSERT_TRUE(Shown("UICanvas/Header/AchievementsButton"));
  EXPECT_FALSE(Open());
  Press("UICanvas/Header/AchievementsButton");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Text("Title"), "Achievements");
  EXPECT_FALSE(Shown(Panel + "PrevButton"));
  EXPECT_TRUE(Shown(Panel + "NextButton"));

  // Fourteen presses lead from page 0 to page 14, the last one, where the next button disappears.
  for (int page = 1; page <= 14; ++page) Press(Panel + "NextButton");
  EXPECT_EQ(AchievementsManager::Of(Session()).CurrentPage, 14);
  EXPECT_FALSE(Shown(Panel + "NextButton"));
  EXPECT_TRUE(Shown(Panel + "PrevButton"));
  // With 16 defeats the level at 15 is reached and green, the one at 30 still red.
  EXPECT_NE(Text("RightText").find("16\n<color=green>15</color>/<color=red>30</color>"), std::string::npos)
      << "the dungeon defeats ladder: " << Text("RightText");
  // Back to page 13, the page expected again after the panel is closed and the screen changed.
  Press(Panel + "PrevButton");
  EXPECT_EQ(Text("Title"), "Adventure");

  // The same button closes the open panel.
  Press("UICanvas/Header/AchievementsButton");
  EXPECT_FALSE(Open());
  Game().LoadScene("Player");
  Frames(2);
  Press("UICanvas/Header/AchievementsButton");
  ASSERT_TRUE(Open()) << "the panel lives on across screens";
  EXPECT_EQ(AchievementsManager::Of(Session()).CurrentPage, 13) << "reopened on the page last shown";

  Press("UICanvas/MenuBar/CraftButton");
  EXPECT_FALSE(Open()) << "the menu bar closes the panel";
  EXPECT_EQ(AchievementsManager::Of(Session()).CurrentPage, 13);
}

TEST_F(AchievementsPanelTest, DrawsEachLadderAsItsIconTextAndABarMarkingTheFiveLevels) {
  Press("UICanvas/Header/AchievementsButton");
  Press(Panel + "NextButton");
  ASSERT_EQ(AchievementsManager::Of(Session()).CurrentPage, 1);
  EXPECT_FALSE(Shown(Panel + "RightText")) << "the rows take the text's place";
  const std::string row = Panel + "Ladders/Ladder/";
  EXPECT_EQ(Object(row + "Icon").GetComponent<engine::Image>()->SpritePath(), "Sprites/Items/LIGHT_ARMOR");
  EXPECT_EQ(Object(row + "Text").GetComponent<engine::Text>()->Content(),
            "Light armour\n12\n<color=green>5</color>/<color=green>10</color>/<color=red>20</color>/"
            "<color=red>40</color>/<color=red>80</color>");
  const ProgressBar* bar = Object(row + "Bar").GetComponent<ProgressBar>();
  ASSERT_NE(bar, nullptr);
  // The levels are 5, 10, 20, 40 and 80. Twelve crafts have passed two of them and gone (12 - 10)
  // / (20 - 10) = 0.2 towards the third, so the bar shows (2 + 0.2) / 5 = 0.44. Each level takes
  // an equal fifth of the bar, however far apart the counts are.
  EXPECT_NEAR(bar->Fraction(), 0.44f, 1e-5f) << "two levels of five and a fifth of the way from 10 to 20";
  EXPECT_EQ(bar->Marks(), std::vector<float>({0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));

  // Starts at 2 because page 1 is already open: thirteen presses reach page 14.
  for (int page = 2; page <= 14; ++page) Press(Panel + "NextButton");
  std::vector<engine::GameObject*> rows = Object(Panel + "Ladders").Children();
  ASSERT_EQ(rows.size(), 3u);
  // The third row is the dungeon defeats: (16 - 15) / (30 - 15) = 1/15 of the way past the first
  // level, so (1 + 1/15) / 5, about 0.213.
  EXPECT_NEAR(rows[2]->Find("Bar")->GetComponent<ProgressBar>()->Fraction(), (1 + 1.0f / 15) / 5, 1e-5f)
      << "16 dungeon defeats: one level and 1 of the 15 to the next";

  // Back to page 0, where text and rows must swap places again: a ladder page hides the text, the
  // introduction hides the rows.
  for (int page = 14; page > 0; --page) Press(Panel + "PrevButton");
  EXPECT_TRUE(Shown(Panel + "RightText")) << "the introduction is text again";
  EXPECT_FALSE(Shown(Panel + "Ladders"));
}

}  // namespace
}  // namespace game::testing
