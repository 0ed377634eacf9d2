// The texts of the achievements panel's pages for a few records: the page plan, the counters, the thresholds in
// colour and the power summaries.
#include "game/achievements/achievements_page.h"

#include <gtest/gtest.h>

#include "tests/game/progression/progression_test.h"

namespace game::testing {
namespace {

// The base SetUp runs first because Manager starts on the rules and player it prepares. TearDown
// installs nullptr in AchievementChecks before the base class tears down, so no installed check
// outlives the fixture.
class AchievementsPageTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    Manager.Start();
  }
  void TearDown() override {
    AchievementChecks::Install(nullptr);
    RulesTest::TearDown();
  }
  AchievementsPage Page(int32_t page) { return AchievementsPage::Build(Manager, page); }

  AchievementsManager Manager;
};

TEST_F(AchievementsPageTest, PagePlan) {
  // Pages 1 to 7 are crafts, 8 harvest, 9 and 10 plants, 11 and 12 enchanting, 13 and 14 global.
  // Numbers outside 0 to 14, here 15 and -1, fall back to the introduction's title.
  EXPECT_EQ(Manager.LastPage, 14);
  struct Case {
    int32_t Page;
    const char* Title;
  };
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
  // The counter is written straight into the player, so the totals are computed again before the
  // page is built. Twelve crafts pass 5 and 10 but not 20: two thresholds at 5 power each give the
  // 10 of 10/475.
  Manager.CalculAllBonus();
  const AchievementsPage page = Page(1);
  EXPECT_EQ(page.LeftText, "[AchievementsPower]\n\"[AchievementsCraft]\"\n\n<size=30>10/475</size>");
  // A blank line separates the ladders, so cutting at the first one leaves the light armour block
  // alone.
  EXPECT_EQ(page.RightText.substr(0, page.RightText.find("\n\n")),
            "[LightArmor]\n12\n<color=green>5</color>/<color=green>10</color>/<color=red>20</color>/"
            "<color=red>40</color>/<color=red>80</color>");
  EXPECT_NE(page.RightText.find("[MediumArmor]\n0\n"), std::string::npos);
  EXPECT_NE(page.RightText.find("[HeavyArmor]\n0\n"), std::string::npos);
}

TEST_F(AchievementsPageTest, RemainderPagesShowTheirLastLadders) {
  const AchievementsPage crossbow = Page(7);
  // rfind with position 0 tests what the text starts with.
  EXPECT_EQ(crossbow.RightText.rfind("[CrossbowWeapon]\n0\n", 0), 0u);
  // Searching from index 1 skips the first title's own bracket, so a second ladder's title would
  // be found.
  EXPECT_EQ(crossbow.RightText.find("[", 1), std::string::npos) << "one ladder only";
  const AchievementsPage earthSeed = Page(10);
  EXPECT_EQ(earthSeed.RightText.rfind("[Earth] ([Seed])\n0\n", 0), 0u);
  EXPECT_EQ(Page(12).RightText.rfind("[Earth]\n0\n", 0), 0u);
  EXPECT_EQ(Page(8).RightText.find("[Mineral]\n"), 0u);
}

TEST_F(AchievementsPageTest, GlobalPages) {
  player().NbDungeonVictories = 30;
  player().NbCrownsWon = 250;
  // 250 crowns pass 200, and 30 victories pass 15 and 30, since reaching a threshold exactly
  // counts. Three thresholds at 5 power give 15/150.
  Manager.CalculAllBonus();
  const AchievementsPage first = Page(13);
  EXPECT_EQ(first.LeftText, "[AchievementsPower]\n\"[AchievementsGlobal]\"\n\n<size=30>15/150</size>");
  EXPECT_EQ(first.RightText.find("[AchievementsActionPoints]\n0\n"), 0u);
  EXPECT_NE(first.RightText.find("\n\n[AchievementsCrowns]\n250\n<color=green>200</color>/<color=red>400</color>"),
            std::string::npos);
  const AchievementsPage second = Page(14);
  EXPECT_NE(second.RightText.find("[AchievementsDungeonVictory]\n30\n<color=green>15</color>/<color=green>30</color>/"
                                  "<color=red>60</color>"),
            std::string::npos);
  // The closing colour tag is 8 characters long, so a trailing blank line would make this differ.
  EXPECT_EQ(second.RightText.substr(second.RightText.size() - 8), "</color>") << "nothing after the last block";
}

}  // namespace
}  // namespace game::testing
