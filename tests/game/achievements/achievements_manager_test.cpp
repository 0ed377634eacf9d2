/*
 * Checks how achievement power is earned, from counters kept on the player's record to totals kept
 * on the manager. Starting the manager derives five category totals from the counters; after that,
 * a check method moves one counter, adds 5 power for a threshold it reaches and asks the services
 * for a pop-up. Since Start reads the record, tests that seed counters do so before starting and
 * then compare the totals, the counters and the recorded service calls. Table-driven tests put a
 * blank player in place and drop the installed manager between rows, so that nothing carries over.
 * The later tests tie this to the equipped power and to a restart that must rebuild the same
 * totals from the counters.
 */
#include "game/achievements/achievements_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "game/core/game_error.h"
#include "game/progression/player_data.h"
#include "game/records/enum_names.h"
#include "tests/game/support/recording_game_services.h"
#include "tests/game/support/test_items.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RulesTest;

using Manager = AchievementsManager;

// Tests start the manager themselves instead of finding it running, because the counters they seed
// must already be on the record when Start adds up the totals.
class AchievementsTest : public RulesTest {
 protected:
  // The returned reference is to the manager installed on the session, so it must not be used
  // after InstallAchievements(nullptr) has dropped it.
  Manager& StartManager() {
    Manager& manager = Manager::Of(Session());
    manager.Start();
    return manager;
  }

  // Copies the values, so a snapshot stays as it was while the manager moves on. The order is
  // craft, harvest, plant, enchant, global, and the expected arrays below rely on it.
  static std::array<int32_t, 5> Totals(const Manager& m) {
    return {m.PowerUnlockedCraft, m.PowerUnlockedHarvest, m.PowerUnlockedPlant, m.PowerUnlockedEnchant,
            m.PowerUnlockedGlobal};
  }

  // Builds the expected pop-up text from untranslated keys, which come out in square brackets in
  // these tests. "AchievementsCraft" and "LightArmor" give the heading line, then
  // "[AchievementsCraft]" in quotes, then [LightArmor].
  static std::string Popup(const std::string& titleKey, const std::string& textKey) {
    return "[AchievementUnlocked]\n\"[" + titleKey + "]\"\n[" + textKey + "]";
  }
};

TEST_F(AchievementsTest, ANewPlayerStartsWithNoPowerAndFourteenPages) {
  Manager& m = StartManager();
  // The extra parentheses around the array keep the commas in its braces from being read as
  // further macro arguments.
  EXPECT_EQ(Totals(m), (std::array<int32_t, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(m.TotalPowerUnlocked(), 0);
  // These four are numbers of ladders, not of thresholds. With five levels of 5 power on a ladder,
  // 19 craft ladders can give 19 * 25 = 475.
  EXPECT_EQ(m.TotalCrafts, 19);
  EXPECT_EQ(m.TotalHarvest, 3);
  EXPECT_EQ(m.TotalPlant, 4);
  EXPECT_EQ(m.TotalEnchant, 4);
  // Three ladders fit on a page and a remainder takes a page of its own: 19 crafts need 7 pages, 3
  // harvests 1, 4 plantings 2, 4 enchantments 2. The global category comes first here, unlike in
  // Totals.
  EXPECT_EQ((std::array{m.NbPagesGlobal, m.NbPagesCrafts, m.NbPagesHarvest, m.NbPagesPlant, m.NbPagesEnchant}),
            (std::array{2, 7, 1, 2, 2}));
  // 2 + 7 + 1 + 2 + 2 = 14. The introduction is page 0, so 14 is also the number of the last page.
  EXPECT_EQ(m.LastPage, 14);
  EXPECT_EQ(m.CurrentPage, 0);
  EXPECT_EQ(&Session().Achievements(), &m);
  // ElementsAre matches the whole list, so starting must hide this one canvas, once, and no other.
  EXPECT_THAT(Services.HiddenCanvases, ElementsAre(GameServices::Canvas::AchievementsCanvas));
}

// Steps 12 and 13 sit on either side of the limit. The recorded services are not cleared between
// rows, so the row that shows the button comes last and cannot hide a failure in the earlier ones.
TEST_F(AchievementsTest, TheOpenButtonShowsOnceTheTutorialIsOver) {
  const struct {
    int32_t TutorialStep;
    bool Shown;
  } cases[] = {{0, false}, {12, false}, {13, true}};
  for (const auto& c : cases) {
    player().TutorialStep = c.TutorialStep;
    StartManager();
    EXPECT_EQ(Services.OpenAchievementsButtonShown, c.Shown) << "tutorial step " << c.TutorialStep;
  }
}

// Each check: the counter it moves, the total it raises and the pop-up it shows.
TEST_F(AchievementsTest, EachLadderRaisesItsCounterAndItsTotalAtEveryThreshold) {
  // The lambdas in the table capture these items by reference, so they have to outlive the loop
  // that runs the cases.
  const Item lightArmor = testing::LightArmor();
  const Item woodBase = testing::WoodBase();
  const Item fireSeed = testing::FireSeed();
  struct Case {
    const char* Name;
    // Runs on a blank player before the manager starts, so what it sets is already part of the
    // totals when the check is made.
    std::function<void(Player&)> Before;
    std::function<void(Manager&)> Check;
    std::function<int32_t(const Player&)> Counter;
    int32_t ExpectedCounter;
    // A pointer to member lets one loop read whichever category total the row is about.
    int32_t Manager::*Total;
    // The change caused by the check alone, not the total afterwards, which may include power from
    // seeded counters.
    int32_t ExpectedRise;
    // Empty means that no pop-up may appear, not that the text is left unchecked.
    std::optional<std::string> ExpectedPopup;
  };
  // Rows sit on the edges of a ladder: one short of a threshold, just past one, beyond the last,
  // and one call that crosses several. From 150 crowns, 450 more make 600, which passes 200 and
  // 400 for 2 * 5 = 10 power but a single pop-up. Tools, resources and harvested crops move their
  // counter without earning power, even when it lands on a threshold number.
  const Case cases[] = {
      {"the 5th craft of a light armour", [](Player& p) { p.NbCraftsByType.Set(SpecializationTypes::LightArmor, 4); },
       [&](Manager& m) { m.CheckCraftAchievement(lightArmor); },
       [](const Player& p) { return p.NbCraftsByType.at(SpecializationTypes::LightArmor); }, 5,
       &Manager::PowerUnlockedCraft, 5, Popup("AchievementsCraft", "LightArmor")},
      {"the 6th craft reaches nothing", [](Player& p) { p.NbCraftsByType.Set(SpecializationTypes::LightArmor, 5); },
       [&](Manager& m) { m.CheckCraftAchievement(lightArmor); },
       [](const Player& p) { return p.NbCraftsByType.at(SpecializationTypes::LightArmor); }, 6,
       &Manager::PowerUnlockedCraft, 0, std::nullopt},
      {"crafts past the last threshold", [](Player& p) { p.NbCraftsByType.Set(SpecializationTypes::LightArmor, 80); },
       [&](Manager& m) { m.CheckCraftAchievement(lightArmor); },
       [](const Player& p) { return p.NbCraftsByType.at(SpecializationTypes::LightArmor); }, 81,
       &Manager::PowerUnlockedCraft, 0, std::nullopt},
      {"a crafted tool only counts", [](Player& p) { p.NbCraftsByType.Set(SpecializationTypes::Wood, 4); },
       [](Manager& m) { m.CheckCraftAchievement(testing::WoodTool()); },
       [](const Player& p) { return p.NbCraftsByType.at(SpecializationTypes::Wood); }, 5, &Manager::PowerUnlockedCraft,
       0, std::nullopt},
      {"a crafted resource only counts", [](Player& p) { p.NbCraftsByType.Set(SpecializationTypes::Wood, 4); },
       [&](Manager& m) { m.CheckCraftAchievement(woodBase); },
       [](const Player& p) { return p.NbCraftsByType.at(SpecializationTypes::Wood); }, 5, &Manager::PowerUnlockedCraft,
       0, std::nullopt},
      {"the 50th wood harvest with mineral already at level 2",
       [](Player& p) {
         // 100 mineral harvests reach the thresholds 50 and 100, so the harvest total starts at
         // 10. The expected rise of 5 then shows that the wood check adds to that total without
         // counting mineral again.
         p.NbHarvestsByType.Set(SpecializationTypes::Mineral, 100);
         p.NbHarvestsByType.Set(SpecializationTypes::Wood, 49);
       },
       [&](Manager& m) { m.CheckHarvestAchievement(woodBase); },
       [](const Player& p) { return p.NbHarvestsByType.at(SpecializationTypes::Wood); }, 50,
       &Manager::PowerUnlockedHarvest, 5, Popup("AchievementsHarvest", "Wood")},
      {"a harvested crop only counts", [](Player& p) { p.NbHarvestsByType.Set(SpecializationTypes::Fire, 49); },
       [&](Manager& m) { m.CheckHarvestAchievement(fireSeed); },
       [](const Player& p) { return p.NbHarvestsByType.at(SpecializationTypes::Fire); }, 50,
       &Manager::PowerUnlockedHarvest, 0, std::nullopt},
      {"the 10th fire planting", [](Player& p) { p.NbPlantsByType.Set(SpecializationTypes::Fire, 9); },
       [&](Manager& m) { m.CheckPlantAchievement(fireSeed); },
       [](const Player& p) { return p.NbPlantsByType.at(SpecializationTypes::Fire); }, 10, &Manager::PowerUnlockedPlant,
       5, Popup("AchievementsPlant", "Fire")},
      {"the 10th earth enchantment", [](Player& p) { p.NbEnchantsByType.Set(SpecializationTypes::Earth, 9); },
       [](Manager& m) { m.CheckEnchantAchievement(Elements::Earth); },
       [](const Player& p) { return p.NbEnchantsByType.at(SpecializationTypes::Earth); }, 10,
       &Manager::PowerUnlockedEnchant, 5, Popup("AchievementsEnchant", "Earth")},
      {"the 150th action point spent", [](Player& p) { p.NbActionPointsUsed = 149; },
       [](Manager& m) { m.CheckActionPointsAchievement(1); }, [](const Player& p) { return p.NbActionPointsUsed; }, 150,
       &Manager::PowerUnlockedGlobal, 5, Popup("AchievementsGlobal", "AchievementsActionPoints")},
      {"2400 action points at once reach all five levels", [](Player&) {},
       [](Manager& m) { m.CheckActionPointsAchievement(2400); }, [](const Player& p) { return p.NbActionPointsUsed; },
       2400, &Manager::PowerUnlockedGlobal, 25, Popup("AchievementsGlobal", "AchievementsActionPoints")},
      {"the 15th dungeon point spent", [](Player& p) { p.NbDungeonPointsUsed = 13; },
       [](Manager& m) { m.CheckDungeonPointsAchievement(2); }, [](const Player& p) { return p.NbDungeonPointsUsed; },
       15, &Manager::PowerUnlockedGlobal, 5, Popup("AchievementsGlobal", "AchievementsDungeonPoints")},
      {"the 15th victory, with 14 defeats left alone",
       [](Player& p) {
         // Both counters stand one short of 15, so a check that moved the wrong one would also
         // reach a threshold. Counter packs the two into one number: 15 * 100 + 14 = 1514.
         p.NbDungeonVictories = 14;
         p.NbDungeonDefeats = 14;
       },
       [](Manager& m) { m.CheckDungeonVictoryAchievement(); },
       [](const Player& p) { return p.NbDungeonVictories * 100 + p.NbDungeonDefeats; }, 1514,
       &Manager::PowerUnlockedGlobal, 5, Popup("AchievementsGlobal", "AchievementsDungeonVictory")},
      {"the 15th defeat, with 14 victories left alone",
       [](Player& p) {
         // The mirror of the victory row: 14 * 100 + 15 = 1415 shows that the defeat moved and the
         // victories did not.
         p.NbDungeonVictories = 14;
         p.NbDungeonDefeats = 14;
       },
       [](Manager& m) { m.CheckDungeonDefeatAchievement(); },
       [](const Player& p) { return p.NbDungeonVictories * 100 + p.NbDungeonDefeats; }, 1415,
       &Manager::PowerUnlockedGlobal, 5, Popup("AchievementsGlobal", "AchievementsDungeonDefeat")},
      {"the 5th advert", [](Player& p) { p.NbTotalAdsWatched = 4; }, [](Manager& m) { m.CheckAdsAchievement(); },
       [](const Player& p) { return p.NbTotalAdsWatched; }, 5, &Manager::PowerUnlockedGlobal, 5,
       Popup("AchievementsGlobal", "AchievementsAds")},
      {"450 crowns after 150 cross 200 and 400: one pop-up", [](Player& p) { p.NbCrownsWon = 150; },
       [](Manager& m) { m.CheckCrownAchievement(450); }, [](const Player& p) { return p.NbCrownsWon; }, 600,
       &Manager::PowerUnlockedGlobal, 10, Popup("AchievementsGlobal", "AchievementsCrowns")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Dropping the manager, blanking the record and clearing the services make the rows
    // independent. Without this, counters and pop-ups of an earlier row would count in the next.
    Session().InstallAchievements(nullptr);
    Session().Record() = Player{};
    Services = {};
    // Seeding has to come before StartManager, because the starting totals are worked out from
    // these counters.
    c.Before(player());
    Manager& m = StartManager();
    const std::array<int32_t, 5> before = Totals(m);
    const int32_t totalBefore = m.*c.Total;

    c.Check(m);

    EXPECT_EQ(c.Counter(player()), c.ExpectedCounter);
    EXPECT_EQ(m.*c.Total - totalBefore, c.ExpectedRise);
    // Adding the rise of one category to the whole earlier sum also catches a check that changes a
    // second category by mistake.
    EXPECT_EQ(m.TotalPowerUnlocked(), before[0] + before[1] + before[2] + before[3] + before[4] + c.ExpectedRise);
    if (c.ExpectedPopup) {
      // ASSERT instead of EXPECT, because the next lines index the first pop-up. A failure here
      // leaves the whole test, so the remaining rows do not run.
      ASSERT_EQ(Services.Popups.size(), 1u);
      EXPECT_EQ(Services.Popups[0].Text, *c.ExpectedPopup);
      EXPECT_FLOAT_EQ(Services.Popups[0].HideAfterSeconds, 10);
    } else {
      EXPECT_THAT(Services.Popups, IsEmpty());
    }
  }
}

// Mineral at 100 gives two levels and the 50th wood harvest a third, so the total is 3 * 5 = 15. A
// total that followed just the ladder being checked would show 5.
TEST_F(AchievementsTest, TheHarvestTotalCountsEveryResourceLadder) {
  player().NbHarvestsByType.Set(SpecializationTypes::Mineral, 100);
  player().NbHarvestsByType.Set(SpecializationTypes::Wood, 49);
  Manager& m = StartManager();
  m.CheckHarvestAchievement(testing::WoodBase());
  EXPECT_EQ(m.PowerUnlockedHarvest, 15);
}

// Elements::None has no ladder to move, so the check throws and the enchantment total stays at
// zero.
TEST_F(AchievementsTest, AnEnchantmentNeedsAnElement) {
  Manager& m = StartManager();
  EXPECT_THROW(m.CheckEnchantAchievement(Elements::None), GameError);
  EXPECT_EQ(m.PowerUnlockedEnchant, 0);
}

TEST_F(AchievementsTest, OnlyPointsSpentAndCrownsEarnedCount) {
  StartManager();
  // The flag is true for a gain and false for a spend. This half goes the way that must not count
  // for each currency: crowns spent, action and dungeon points received.
  PlayerData::UpdateCrowns(Session(), false, 50);
  PlayerData::UpdateActionsPoints(Session(), true, 5);
  PlayerData::UpdateDungeonPoints(Session(), true, 2);
  EXPECT_EQ(player().NbCrownsWon, 0);
  EXPECT_EQ(player().NbActionPointsUsed, 0);
  EXPECT_EQ(player().NbDungeonPointsUsed, 0);

  // The same three calls with the flags turned round. Crowns count when they come in and points
  // when they go out, so the counters follow the amounts 50, 3 and 1.
  PlayerData::UpdateCrowns(Session(), true, 50);
  PlayerData::UpdateActionsPoints(Session(), false, 3);
  PlayerData::UpdateDungeonPoints(Session(), false, 1);
  EXPECT_EQ(player().NbCrownsWon, 50);
  EXPECT_EQ(player().NbActionPointsUsed, 3);
  EXPECT_EQ(player().NbDungeonPointsUsed, 1);
}

// The counter maps share one key type across categories, so a map can hold keys that earn nothing
// there: Wood crafts come from tools, Fire harvests from crops. Start has to leave those out,
// while enchantments are summed under whatever key they have.
TEST_F(AchievementsTest, TotalsAtStartCountOnlyTheKeysOfEachCategory) {
  const struct {
    const char* Name;
    std::function<void(Player&)> Counters;
    std::array<int32_t, 5> Expected;  // craft, harvest, plant, enchant, global
  } cases[] = {
      {"tool crafts under a resource key give no craft power",
       [](Player& p) { p.NbCraftsByType.Set(SpecializationTypes::Wood, 80); },
       {0, 0, 0, 0, 0}},
      {"crop harvests under an element key give no harvest power",
       [](Player& p) { p.NbHarvestsByType.Set(SpecializationTypes::Fire, 800); },
       {0, 0, 0, 0, 0}},
      {"plantings under a resource key give no planting power",
       [](Player& p) { p.NbPlantsByType.Set(SpecializationTypes::Wood, 160); },
       {0, 0, 0, 0, 0}},
      {"enchantments count under any key",
       [](Player& p) { p.NbEnchantsByType.Set(SpecializationTypes::LightArmor, 20); },
       {0, 0, 0, 10, 0}},
      {"one counter just under its next threshold",
       [](Player& p) { p.NbCraftsByType.Set(SpecializationTypes::CrossbowWeapon, 39); },
       {15, 0, 0, 0, 0}},
      {"every global counter on its own ladder",
       [](Player& p) {
         // The trailing level counts add up to 2 + 1 + 3 + 0 + 5 + 1 = 12, and 12 * 5 gives the
         // expected 60. The 399 crowns stop one short of the second level.
         p.NbActionPointsUsed = 300;  // 2 levels
         p.NbDungeonPointsUsed = 15;  // 1
         p.NbDungeonDefeats = 60;     // 3
         p.NbDungeonVictories = 0;    // 0
         p.NbTotalAdsWatched = 80;    // 5
         p.NbCrownsWon = 399;         // 1
       },
       {0, 0, 0, 0, 60}},
      {"every ladder full",
       [](Player& p) {
         // Filling keys that do not belong to a category is deliberate: the craft total must still
         // stop at 19 * 25 = 475, harvest at 3 * 25 = 75 and planting at 4 * 25 = 100.
         for (SpecializationTypes s : EnumMembers<SpecializationTypes>()) {
           p.NbCraftsByType.Set(s, 80);
           p.NbHarvestsByType.Set(s, 800);
           p.NbPlantsByType.Set(s, 160);
         }
         // Enchantments are limited to the four elements because they count under other keys too.
         // Filling the whole enum here would push the total past 4 * 25 = 100.
         for (auto s : {SpecializationTypes::Fire, SpecializationTypes::Ice, SpecializationTypes::Lightning,
                        SpecializationTypes::Earth}) {
           p.NbEnchantsByType.Set(s, 160);
         }
         // The last step of each global ladder. Six full ladders give 6 * 25 = 150.
         p.NbActionPointsUsed = 2400;
         p.NbDungeonPointsUsed = p.NbDungeonDefeats = p.NbDungeonVictories = 240;
         p.NbTotalAdsWatched = 80;
         p.NbCrownsWon = 3200;
       },
       {475, 75, 100, 100, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // As in the ladder test, the old manager and record go first, so the totals come from this
    // row's counters alone.
    Session().InstallAchievements(nullptr);
    Session().Record() = Player{};
    c.Counters(player());
    EXPECT_EQ(Totals(StartManager()), c.Expected);
  }
}

TEST_F(AchievementsTest, RestartingGivesTheSameTotals) {
  // Plays through the check methods instead of seeding counters, so that the totals raised step by
  // step can be compared with those Start works out from the same record.
  Manager& m = StartManager();
  // 12 crafts pass 5 and 10, for 10 power. The 7 tool crafts below add to a counter but give none.
  for (int i = 0; i < 12; ++i) m.CheckCraftAchievement(testing::OneHandWeapon());
  for (int i = 0; i < 7; ++i) m.CheckCraftAchievement(testing::WoodTool());
  // 55 wood harvests pass 50, for 5 power, and the 60 crop harvests add nothing. 21 plantings pass
  // 10 and 20, for 10, and 11 enchantments pass 10, for 5.
  for (int i = 0; i < 55; ++i) m.CheckHarvestAchievement(testing::WoodBase());
  for (int i = 0; i < 60; ++i) m.CheckHarvestAchievement(testing::FireSeed());
  for (int i = 0; i < 21; ++i) m.CheckPlantAchievement(testing::FireSeed());
  for (int i = 0; i < 11; ++i) m.CheckEnchantAchievement(Elements::Lightning);
  // The global part comes to eight levels, or 40 power: two for 310 action points, one each for 16
  // dungeon points, 15 defeats and 5 adverts, and three for 850 crowns (200, 400, 800).
  m.CheckActionPointsAchievement(310);
  m.CheckDungeonPointsAchievement(16);
  for (int i = 0; i < 15; ++i) m.CheckDungeonDefeatAchievement();
  for (int i = 0; i < 5; ++i) m.CheckAdsAchievement();
  m.CheckCrownAchievement(850);
  const std::array<int32_t, 5> played = Totals(m);
  // Checked before the restart, so that two equally wrong or empty sets of totals cannot pass as a
  // match.
  ASSERT_EQ(played, (std::array<int32_t, 5>{10, 5, 10, 5, 40}));

  Session().InstallAchievements(nullptr);  // the totals are never saved; the counters are
  EXPECT_EQ(Totals(StartManager()), played);
}

TEST_F(AchievementsTest, AReachedLevelRaisesThePlayersPowerAndBestPower) {
  // One equipped piece of power 150 gives a known base. emplace_back returns the new entry, which
  // allows it to be marked as equipped on the same line.
  player().ChestItems.emplace_back(testing::LightArmor(), 1, 150, std::nullopt, 0).IsEquipped = true;
  // Best power starts level with the current power, so the first rise has to move it as well.
  player().MaxPowerReached = 150;
  player().NbCraftsByType.Set(SpecializationTypes::LightArmor, 4);
  Manager& m = StartManager();

  // The 5th light armour craft reaches the first threshold: 150 from the equipment plus 5 from the
  // achievement makes 155.
  m.CheckCraftAchievement(testing::LightArmor());

  EXPECT_EQ(PlayerData::GetTotalPowerEquiped(Session()), 155);
  EXPECT_EQ(player().MaxPowerReached, 155);
}

TEST_F(AchievementsTest, EveryPopupAsksForItsOwnHide) {
  Manager& m = StartManager();
  // The first four adverts reach nothing and the fifth gives the first pop-up. The 200 crowns then
  // give the second, with the first still in the list.
  for (int i = 0; i < 5; ++i) m.CheckAdsAchievement();
  m.CheckCrownAchievement(200);
  ASSERT_EQ(Services.Popups.size(), 2u);
  // The ten seconds must come with both requests. A second pop-up without its own delay would fail
  // here.
  EXPECT_FLOAT_EQ(Services.Popups[0].HideAfterSeconds, 10);
  EXPECT_FLOAT_EQ(Services.Popups[1].HideAfterSeconds, 10);
  EXPECT_NE(Services.Popups[0].Text, Services.Popups[1].Text);
}

}  // namespace
}  // namespace game
