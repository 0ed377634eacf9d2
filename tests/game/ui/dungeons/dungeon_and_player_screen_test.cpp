/*
 * Drives the dungeon and player screens: the tests set the player's state, load the scene, step
 * frames, then read back texts, visibility and the state itself. The order counts, since a screen
 * draws from the state it finds on opening. A dungeon run is followed through its StartTimestamp,
 * zero while there is no run, which the tests move back instead of waiting. Later tests watch the
 * run's traces on the map and in the notifications, and the last two cover the player's gear, bars
 * and percentages.
 */
#include <gtest/gtest.h>

#include "engine/platform/error_log.h"
#include "engine/platform/local_push_notifications.h"
#include "engine/runner/app.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_geometry.h"
#include "game/core/global_datas.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/dungeons/dungeon_manager.h"
#include "game/ui/player/player_panel_datas.h"
#include "game/ui/progress_bar.h"
#include "tests/game/support/test_items.h"
#include "tests/game/ui/panels_fixture.h"

namespace game::testing {
namespace {

using Screens = PanelsTest;

TEST_F(Screens, DungeonOffTheCitiesSaysSoAndGoesBackToTheWorld) {
  // Having no current city does not make LoadScene fail; the return to World and its message are
  // read only after some frames.
  player().CurrentCity.reset();
  ASSERT_TRUE(Game().LoadScene("Dungeon"));
  Frames(2);
  EXPECT_EQ(Game().ActiveSceneName(), "World");
  EXPECT_EQ(TextAt("InfoPanelCanvas/InfoPanel/FullText"), "[DungeonInCity]");
}

TEST_F(Screens, DungeonShowsItsRulesAndRunsItsTimer) {
  player().CurrentCity = City(1, {}, Elements::Fire);
  player().TutorialStep = 13;
  Dungeon& dungeon = player().Dungeons.emplace_back();
  dungeon.Element = Elements::Fire;
  dungeon.Level = 6;
  dungeon.BestLevel = 6;  // AttackType still Mineral: the rules are drawn on opening
  ItemData& helmet = player().ChestItems.emplace_back(LightHelmet(), 1, 120, std::nullopt, 0);
  helmet.IsEquipped = true;
  ASSERT_TRUE(Game().LoadScene("Dungeon"));
  Frames(1);
  EXPECT_NE(dungeon.AttackType, ItemSubtypes::Mineral);
  EXPECT_EQ(TextAt("DungeonCanvas/SubtitleText"), "[FireDungeon]");
  EXPECT_EQ(TextAt("DungeonCanvas/LevelBox/LevelText"), "[Floor] 1\n[Level] 6/6");
  EXPECT_EQ(Object("DungeonCanvas/RulesPanel/EnnemiesContent").ChildCount(), 3u);  // the boss line on level 6
  EXPECT_TRUE(Shown("DungeonCanvas/PrevButton"));
  EXPECT_FALSE(Shown("DungeonCanvas/NextButton"));

  Tap("DungeonCanvas/ExplorationButton");
  EXPECT_EQ(player().DungeonPoints, 3);
  EXPECT_FALSE(Shown("DungeonCanvas/ExplorationButton"));
  EXPECT_TRUE(Shown("DungeonCanvas/BackText"));
  dungeon.StartTimestamp -= 3000;  // the run began long enough ago, as after the app was closed
  Frames(1);
  EXPECT_TRUE(Shown("DungeonCanvas/FinishButton"));
  // The frame that finds the time used up offers the finish button and puts the timestamp back to
  // zero, the mark of no run under way.
  EXPECT_EQ(dungeon.StartTimestamp, 0);
}

TEST_F(Screens, TheExploreButtonShowsTheRunsOwnLengthAndTheRunFillsItsBar) {
  struct Case {
    const char* Name;
    int32_t TutorialStep;
    bool TutorialReward;
    bool TutorialRun;
  };
  // Only step 12 with no reward waiting gets the 30 second run. A later step, or the same step
  // with its reward still waiting, runs for the length worked out from the dungeon.
  for (const Case c : {Case{"the tutorial's run", 12, false, true}, Case{"a run after the tutorial", 13, false, false},
                       Case{"a run with the tutorial's reward waiting", 12, true, false}}) {
    SCOPED_TRACE(c.Name);
    player().CurrentCity = City(1, {}, Elements::Fire);
    player().TutorialStep = c.TutorialStep;
    player().TutorialReward = c.TutorialReward;
    player().DungeonPoints = 4;
    player().Dungeons.clear();
    Dungeon& dungeon = player().Dungeons.emplace_back();
    dungeon.Element = Elements::Fire;
    player().ChestItems.clear();
    player().ChestItems.emplace_back(LightHelmet(), 1, 120, std::nullopt, 0).IsEquipped = true;
    ASSERT_TRUE(Game().LoadScene("Dungeon"));
    Frames(1);
    const int32_t levelSeconds = GlobalDatas::GetSecondsForDungeon(dungeon);
    const int32_t runSeconds = c.TutorialRun ? 30 : levelSeconds;
    EXPECT_EQ(TextAt("DungeonCanvas/ExplorationButton/TimeText"),
              "[DungeonTime]\n" + Utils::GetTimeFromSeconds(runSeconds));

    Tap("DungeonCanvas/ExplorationButton");
    ASSERT_GT(dungeon.StartTimestamp, 0);
    EXPECT_EQ(DungeonManager::GetRemainingSeconds(dungeon), runSeconds);
    const auto* bar = Object("DungeonCanvas/BackText").GetComponent<ProgressBar>();
    ASSERT_NE(bar, nullptr) << "the time left has its bar";
    EXPECT_NEAR(bar->Fraction(), 0.0f, 1e-4) << "the bar starts empty, the tutorial's short run's too";
    // Half is a whole division, so the time left is taken as the rest and not as a second half: 30
    // moves the start back 15 and leaves 15, while 61 would move it 30 and leave 31.
    dungeon.StartTimestamp -= runSeconds / 2;
    Frames(1);
    EXPECT_NEAR(bar->Fraction(), static_cast<float>(runSeconds / 2) / runSeconds, 1e-4)
        << "and fills over the time the explore button showed";
    EXPECT_EQ(TextAt("DungeonCanvas/BackText"),
              "[DungeonBack] " + Utils::GetTimeFromSeconds(runSeconds - runSeconds / 2));
  }
}

// The run's loader is the map's sign of it: up while the run goes, drawn and tapped on the map only, never over
// the dungeon screen that shows the run itself.
TEST_F(Screens, TheRunsLoaderShowsOnTheMapOnly) {
  player().CurrentCity = City(1, {}, Elements::Fire);
  player().TutorialStep = 13;
  player().Dungeons.emplace_back().Element = Elements::Fire;
  player().ChestItems.emplace_back(LightHelmet(), 1, 120, std::nullopt, 0).IsEquipped = true;
  // Taken once and used across three scene loads, so UICanvas has to outlive the scenes.
  const engine::GameObject& loader = Object("UICanvas/DungeonLoader");
  const auto seen = [&] {
    bool drawn = false;
    // Any drawn object below the loader counts as the loader, hence the walk up through the
    // parents of each item.
    for (const engine::DrawItem& item : engine::DrawList::Collect(Game()).Items)
      for (const engine::GameObject* up = item.Object; up; up = up->Parent()) drawn = drawn || up == &loader;
    const engine::GameObject* tapped =
        engine::App::Current()->Interface().PressTargetAt(engine::RectGeometry::Center(loader));
    // Both answers are compared on every call, so a loader that is hidden but still takes presses
    // fails here, even though only drawn is returned.
    EXPECT_EQ(drawn, tapped == &loader) << "drawn and tapped together";
    return drawn;
  };
  EXPECT_FALSE(loader.ActiveSelf());
  EXPECT_FALSE(seen());

  ASSERT_TRUE(Game().LoadScene("Dungeon"));
  Frames(1);
  Tap("DungeonCanvas/ExplorationButton");
  Frames(1);
  // ActiveSelf tells only the loader's own switch, which stays on during the run; seen() tells
  // whether this screen lets it through.
  EXPECT_TRUE(loader.ActiveSelf()) << "the run is under way";
  EXPECT_FALSE(seen()) << "on the dungeon screen";
  ASSERT_TRUE(Game().LoadScene("World"));
  Frames(1);
  EXPECT_TRUE(seen()) << "on the map";
  ASSERT_TRUE(Game().LoadScene("Dungeon"));
  Frames(1);
  EXPECT_FALSE(seen()) << "on the dungeon screen opened again";
}

// Accepts each notification and drops it, so scheduling can be tested with nothing shown by the
// system.
class SilentSender final : public engine::NotificationSender {
 public:
  bool Send(std::string_view, std::string_view) override { return true; }
};

TEST_F(Screens, EnterExploresAndTheRunsEndIsScheduledForTheNotifications) {
  engine::PushNotifications::MakeCurrent(
      std::make_unique<engine::LocalPushNotifications>(std::make_unique<SilentSender>()));
  player().CurrentCity = City(1, {}, Elements::Fire);
  player().TutorialStep = 13;
  player().ActionPoints = player().MaxActionPoints;
  Dungeon& dungeon = player().Dungeons.emplace_back();
  dungeon.Element = Elements::Fire;
  player().ChestItems.emplace_back(LightHelmet(), 1, 120, std::nullopt, 0).IsEquipped = true;
  ASSERT_TRUE(Game().LoadScene("Dungeon"));
  Frames(1);

  engine::App::Current()->Touches().KeyDown(engine::Key::Enter);  // the explore button is the screen's default
  Frames(2);
  ASSERT_GT(dungeon.StartTimestamp, 0);
  const std::vector<engine::PushNotification> scheduled = engine::PushNotifications::Current().Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].Key, "dungeon:Fire");
  // Past the tutorial the run lasts the dungeon's full length: a start at 1000 with 600 seconds is
  // due at 1600. The start is widened first so the sum is done in 64 bits.
  EXPECT_EQ(scheduled[0].DueUnixSeconds, int64_t{dungeon.StartTimestamp} + GlobalDatas::GetSecondsForDungeon(dungeon));
}

TEST_F(Screens, PlayerShowsGearAndBarsAndReportsItsQuest) {
  ItemData& helmet = player().ChestItems.emplace_back(LightHelmet(), 1, 240, Elements::Ice, 2);
  helmet.IsEquipped = true;
  // The helmet is finished with before this second entry is added, as growing the list may move
  // the entries in it.
  ItemData& tool = player().ChestItems.emplace_back(WoodTool(), 1, 0, std::nullopt, 0);
  tool.IsEquipped = true;
  tool.Durability = 7;
  tool.Item.MaxDurability = 20;
  // Tier 6 is the top, so LightArmor has an X where the next tier would stand. MediumArmor at tier
  // 2 heads for T3, and its 150 XP reading 25% means that step takes about 600.
  player().SpecializationsTier[SpecializationTypes::LightArmor] = 6;
  player().SpecializationsTier[SpecializationTypes::MediumArmor] = 2;
  player().SpecializationsXp[SpecializationTypes::MediumArmor] = 150;
  player().SpecializationsTier[SpecializationTypes::HeavyArmor] = 9;  // damaged: drawn as tier 6
  player().SpecializationsTier[SpecializationTypes::LightBoots] = 1;
  player().SpecializationsXp[SpecializationTypes::LightBoots] = 500;
  ASSERT_TRUE(Game().LoadScene("Player"));
  Frames(1);
  const std::string bars = "PlayerCanvas/SpecializationScroll/SpecializationContent/";
  EXPECT_EQ(TextAt("PlayerCanvas/Equipment/HelmetSlot/Text"), "240P");
  EXPECT_EQ(TextAt("PlayerCanvas/Equipment/ToolSlot/Text"), "7/20");
  EXPECT_EQ(TextAt(bars + "LightArmor/Name"), "[LightArmor]");
  EXPECT_EQ(TextAt(bars + "LightArmor/Left"), "T6");
  EXPECT_EQ(TextAt(bars + "LightArmor/Right"), "X");
  EXPECT_EQ(TextAt(bars + "MediumArmor/Bar/Percent"), "25%");
  EXPECT_EQ(TextAt(bars + "MediumArmor/Right"), "T3");
  EXPECT_EQ(TextAt(bars + "HeavyArmor/Left"), "T6");
  EXPECT_EQ(TextAt(bars + "LightBoots/Bar/Percent"), "100%");
  EXPECT_FALSE(engine::ErrorLog::TakeRecent().empty());
  // The braces make a list holding the one step 8, so a second report of the same step would fail
  // too.
  EXPECT_EQ(Services.QuestSteps, std::vector<int32_t>{8});
}

TEST_F(Screens, PercentagesFollowTheLanguage) {
  EXPECT_EQ(PlayerPanelDatas::PercentText(0.125f), "12.5%");
  EXPECT_EQ(PlayerPanelDatas::PercentText(0.25f), "25%");
  EXPECT_EQ(PlayerPanelDatas::PercentText(0.0f), "0%");
  // Translates nothing: the language's name alone has to bring the decimal comma and the space
  // before the sign.
  struct French final : engine::LocalizationTable {
    std::string Language = "French";
    const std::string& CurrentLanguage() const override { return Language; }
    bool SetCurrentLanguage(std::string_view) override { return false; }
    std::optional<std::string> Text(std::string_view) const override { return std::nullopt; }
  } french;
  // The table is installed by pointer to a local, so the fixture's own must be put back before
  // french goes away. The checks in between are EXPECT and not ASSERT, so a failure still reaches
  // that line.
  engine::LocalizationTable::Install(&french);
  EXPECT_EQ(PlayerPanelDatas::PercentText(0.125f), "12,5 %");
  EXPECT_EQ(PlayerPanelDatas::PercentText(1.0f), "100 %");
  engine::LocalizationTable::Install(&Translations);
}

}  // namespace
}  // namespace game::testing
