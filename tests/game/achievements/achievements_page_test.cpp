// The texts of the achievements panel's pages for a few records: the page plan, the counters, the thresholds in
// colour and the power summaries.
#include "game/achievements/achievements_page.h"

#include <gtest/gtest.h>

#include "tests/game/progression/progression_test.h"

namespace game::testing {
namespace {

// The fixture owns the manager and lends it to the session, so the pages are built from a manager
// whose lifetime the test controls.
class AchievementsPageTest : public RulesTest {
 protected:
  // The base set-up comes first, and the manager is registered with the session before it starts.
  void SetUp() override {
    RulesTest::SetUp();
    Session().UseAchievements(&Manager);
    Manager.Start();
  }
  // The session must let go of the pointer here, because the manager is a member and is destroyed
  // with the fixture after TearDown.
  void TearDown() override {
    Session().UseAchievements(nullptr);
    RulesTest::TearDown();
  }
  AchievementsPage Page(int32_t page) { return AchievementsPage::Build(Manager, page); }

  // Session() can be called in this initializer because the base class is constructed before the
  // members.
  AchievementsManager Manager{Session()};
};

TEST_F(AchievementsPageTest, PagePlan) {
  EXPECT_EQ(Manager.LastPage, 14);
  struct Case {
    int32_t Page;
    const char* Title;
  };
  // The first and last pages of the longer categories pin the boundaries: crafts 1 to 7, harvests
  // 8, plantings 9 and 10, enchantments 11 and 12, global 13 and 14. Numbers outside 0 to 14 fall
  // back to the introduction's title.
  for (const Case c : {Case{0, "[Achievements]"}, Case{1, "[AchievementsCraft]"}, Case{7, "[AchievementsCraft]"},
                       Case{8, "[AchievementsHarvest]"}, Case{9, "[AchievementsPlant]"}, Case{10, "[AchievementsPlant]"},
                       Case{11, "[AchievementsEnchant]"}, Case{12, "[AchievementsEnchant]"},
                       Case{13, "[AchievementsGlobal]"}, Case{14, "[AchievementsGlobal]"}, Case{15, "[Achievements]"},
                       Case{-1, "[Achievements]"}})
    EXPECT_EQ(Page(c.Page).TitleText, c.Title) << "page " << c.Page;
  const AchievementsPage intro = Page(0);
  EXPECT_EQ(intro.LeftText, "[Achievements1A]");
  EXPECT_EQ(intro.RightText, "[Achievements1B]");
}

TEST_F(AchievementsPageTest, TwelveLightArmourCraftsOnTheFirstCraftPage) {
  player().NbCraftsByType.Set(SpecializationTypes::LightArmor, 12);
  // The counter was written straight to the record after Start, so the totals have to be worked
  // out again before the page shows them.
  Manager.CalculAllBonus();
  const AchievementsPage page = Page(1);
  // 12 crafts pass 5 and 10, hence 10 power out of 19 * 25 = 475.
  EXPECT_EQ(page.LeftText, "[AchievementsPower]\n\"[AchievementsCraft]\"\n\n<size=30>10/475</size>");
  // Cutting at the first blank line isolates the first ladder's block, so its colours can be
  // compared exactly.
  EXPECT_EQ(page.RightText.substr(0, page.RightText.find("\n\n")),
            "[LightArmor]\n12\n<color=green>5</color>/<color=green>10</color>/<color=red>20</color>/"
            "<color=red>40</color>/<color=red>80</color>");
  EXPECT_NE(page.RightText.find("[MediumArmor]\n0\n"), std::string::npos);
  EXPECT_NE(page.RightText.find("[HeavyArmor]\n0\n"), std::string::npos);
}

TEST_F(AchievementsPageTest, RemainderPagesShowTheirLastLadders) {
  // Six full pages hold 18 of the 19 craft ladders, which leaves one for page 7.
  const AchievementsPage crossbow = Page(7);
  // rfind with position 0 can match just at the start, so this is a "starts with" test.
  EXPECT_EQ(crossbow.RightText.rfind("[CrossbowWeapon]\n0\n", 0), 0u);
  // Ladder names are bracketed keys, so a second opening bracket would mean a second ladder.
  EXPECT_EQ(crossbow.RightText.find("[", 1), std::string::npos) << "one ladder only";
  const AchievementsPage earthSeed = Page(10);
  EXPECT_EQ(earthSeed.RightText.rfind("[Earth] ([Seed])\n0\n", 0), 0u);
  EXPECT_EQ(Page(12).RightText.rfind("[Earth]\n0\n", 0), 0u);
  EXPECT_EQ(Page(8).RightText.find("[Mineral]\n"), 0u);
}

TEST_F(AchievementsPageTest, GlobalPages) {
  player().NbDungeonVictories = 30;
  player().NbCrownsWon = 250;
  Manager.CalculAllBonus();
  const AchievementsPage first = Page(13);
  // 30 victories reach 15 and 30 and 250 crowns reach 200: three levels, or 15 of 6 * 25 = 150.
  EXPECT_EQ(first.LeftText, "[AchievementsPower]\n\"[AchievementsGlobal]\"\n\n<size=30>15/150</size>");
  EXPECT_EQ(first.RightText.find("[AchievementsActionPoints]\n0\n"), 0u);
  EXPECT_NE(first.RightText.find("\n\n[AchievementsCrowns]\n250\n<color=green>200</color>/<color=red>400</color>"),
            std::string::npos);
  const AchievementsPage second = Page(14);
  EXPECT_NE(second.RightText.find("[AchievementsDungeonVictory]\n30\n<color=green>15</color>/<color=green>30</color>/"
                                  "<color=red>60</color>"),
            std::string::npos);
  // The closing tag is 8 characters long. The craft page, by contrast, ends its last block with a
  // blank line.
  EXPECT_EQ(second.RightText.substr(second.RightText.size() - 8), "</color>") << "nothing after the last block";
}

// A reached level is worth 0.2, and the way to the next adds its share of another 0.2. For 12 that
// is 0.4 for the levels 5 and 10, plus (12 - 10) / (20 - 10) * 0.2 = 0.04, so 0.44. Negative
// counters stay at 0 and counters from 80 on stay at 1.
TEST_F(AchievementsPageTest, LadderFillGivesAFifthPerLevelAndTheWayToTheNext) {
  struct Case {
    int32_t Counter;
    float Fill;
  };
  // The craft ladder 5, 10, 20, 40, 80.
  for (const Case c : {Case{-3, 0}, Case{0, 0}, Case{2, 0.08f}, Case{5, 0.2f}, Case{12, 0.44f}, Case{30, 0.7f},
                       Case{79, 0.995f}, Case{80, 1}, Case{5000, 1}})
    EXPECT_NEAR(AchievementsPage::LadderFill(AchievementsManager::NbCraftsToUnlock, c.Counter), c.Fill, 1e-5f)
        << "counter " << c.Counter;
}

TEST_F(AchievementsPageTest, EachLadderComesAsAViewWithItsIconTextAndFill) {
  player().NbCraftsByType.Set(SpecializationTypes::LightArmor, 12);
  const AchievementsPage crafts = Page(1);
  ASSERT_EQ(crafts.Ladders.size(), 3u);
  EXPECT_EQ(crafts.Ladders[0].Icon, "Sprites/Items/LIGHT_ARMOR");
  EXPECT_EQ(crafts.Ladders[2].Icon, "Sprites/Items/HEAVY_ARMOR");
  EXPECT_NEAR(crafts.Ladders[0].Fill, 0.44f, 1e-5f);
  EXPECT_EQ(crafts.Ladders[1].Fill, 0);
  // The right-hand text is the ladder texts joined by blank lines, so the two forms of the page
  // cannot drift apart.
  EXPECT_EQ(crafts.RightText, crafts.Ladders[0].Text + "\n\n" + crafts.Ladders[1].Text + "\n\n" +
                                  crafts.Ladders[2].Text + "\n\n");
  struct Case {
    int32_t Page;
    size_t Count;
    const char* FirstIcon;
  };
  // The introduction has no ladders, so its row has no icon to compare. Pages 7 and 10 hold the
  // single ladder left over from their category.
  for (const Case c : {Case{0, 0, nullptr}, Case{7, 1, "Sprites/Items/CROSSBOW_WEAPON"}, Case{8, 3, "Sprites/Items/MINERAL"},
                       Case{10, 1, "Sprites/Items/EARTH_SEED"}, Case{11, 3, "Sprites/UI/IconFire"},
                       Case{13, 3, "Sprites/UI/IconActionPoints"}, Case{14, 3, "Sprites/UI/IconDungeonPoints"}}) {
    const AchievementsPage page = Page(c.Page);
    // Has to stop the test on a wrong count, since the first ladder is indexed below.
    ASSERT_EQ(page.Ladders.size(), c.Count) << "page " << c.Page;
    if (c.FirstIcon) {
      EXPECT_EQ(page.Ladders[0].Icon, c.FirstIcon) << "page " << c.Page;
    }
  }
}

}  // namespace
}  // namespace game::testing
