// The notifications of the record's timers: the schedule of every kind of timer to the second on the virtual
// clock, what gives none, rescheduling when timers change, cancelling on collect and by the option, and a
// crop that ripens while the window is in the background.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.h"
#include "engine/platform/file_localization_table.h"
#include "engine/platform/local_push_notifications.h"
#include "engine/platform/settings.h"
#include "game/core/global_datas.h"
#include "game/core/item_database.h"
#include "game/notifications/notification_schedule.h"
#include "game/notifications/notifications.h"
#include "tests/game/support/game_state_test.h"
#include "tests/game/support/temp_folder.h"
#include "tests/game/support/test_items.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exactly 500,000 hours of 3600 seconds, so whole hours counted from it also fall on the hour. It
// is below 2^31, so the start times near it fit the 32-bit timestamp that Plant takes.
constexpr int64_t Now = 1'800'000'000;

// Takes the place of a real notification display. It keeps only a reference to the list it writes
// to, so the list must live as long as messages can still be sent; the fixture owns it.
class RecordingSender final : public engine::NotificationSender {
 public:
  explicit RecordingSender(std::vector<std::string>& shown) : Shown(shown) {}
  bool Send(std::string_view title, std::string_view body) override {
    Shown.push_back(std::string(title) + " | " + std::string(body));
    return true;
  }

 private:
  std::vector<std::string>& Shown;
};

City FireCity() { return City(1, {10, 10}, Elements::Fire); }
City IceCity() { return City(2, {20, 10}, Elements::Ice); }

class NotificationsTest : public testing::GameStateTest {
 protected:
  // The game state comes up first, then the process-wide services are pointed at this test: the
  // virtual clock, settings in the temporary folder, translations and a recording provider. The
  // expected texts come from the game's own localization files, so a changed translation there
  // breaks these tests.
  void SetUp() override {
    GameStateTest::SetUp();
    engine::InstallClock(&Clock);
    engine::Settings::MakeCurrent(engine::Settings::Open(Folder.Path()));
    auto table = engine::FileLocalizationTable::Load(std::string(TIERLANDS_ASSETS_DIR) + "/Localization");
    ASSERT_TRUE(table) << table.Error().Message;
    // Install gets only a raw pointer, so the fixture keeps the table; TextsInFrench also changes
    // the language through it.
    Translations = std::make_unique<engine::FileLocalizationTable>(std::move(table.Value()));
    engine::LocalizationTable::Install(Translations.get());
    auto provider = std::make_unique<engine::LocalPushNotifications>(std::make_unique<RecordingSender>(Shown));
    // Taken before the move, which leaves the unique_ptr empty; ScheduledKeys reads the schedule
    // through this pointer.
    Provider = provider.get();
    engine::PushNotifications::MakeCurrent(std::move(provider));
    Seed = testing::MakeItem(200, "T2_FIRE_SEED", ItemTypes::Seed, ItemSubtypes::Fire, 2, true);
    Seed.GrowSpeed = 3601;  // 1800.5 seconds, to the even 1800
    Session().Catalogue().Database = {
        Seed, testing::MakeItem(201, "T2_FIRE", ItemTypes::Resource, ItemSubtypes::Fire, 2, true)};
    Player& player = Session().Record();
    // Full points have no timer, so a test sees only the notifications of the timers it starts
    // itself.
    player.ActionPoints = player.MaxActionPoints;
  }
  void TearDown() override {
    GameStateTest::TearDown();
    // The clock is a member and goes with the fixture, so the installed pointer is taken away
    // first.
    engine::InstallClock(nullptr);
  }

  Player& player() { return Session().Record(); }
  // The plot gets its own copy of Seed, so a test can change the planted seed without touching the
  // catalogue's.
  void Plant(int32_t startTimestamp, City city = FireCity()) {
    FarmData& plot = player().FarmDatas.emplace_back();
    plot.Item = Seed;
    plot.StartTimestamp = startTimestamp;
    plot.City = std::move(city);
  }
  std::vector<std::string> ScheduledKeys() const {
    std::vector<std::string> keys;
    for (const engine::PushNotification& entry : Provider->Scheduled()) keys.push_back(entry.Key);
    return keys;
  }

  engine::VirtualClock Clock{static_cast<double>(Now)};
  tierlands::testing::TempFolder Folder;
  std::unique_ptr<engine::FileLocalizationTable> Translations;
  engine::LocalPushNotifications* Provider = nullptr;
  std::vector<std::string> Shown;
  Item Seed;
};

TEST_F(NotificationsTest, EveryKindOfTimerEndsToTheSecond) {
  Plant(Now - 100);
  Dungeon& fire = player().Dungeons.emplace_back();
  fire.Element = Elements::Fire;
  fire.StartTimestamp = Now - 60;  // floor 1, level 1: a run of 1800 + 18 x 21 = 2178 seconds
  ASSERT_EQ(GlobalDatas::GetSecondsForDungeon(fire), 2178);
  Companion& companion = player().Companions.emplace_back(3, ItemSubtypes::Wood, 3 * 3600, 7, IceCity());
  companion.StartTimestamp = Now - 600;
  player().ActionPoints = 41;  // 7 missing: four hourly grants of 2

  const std::vector<engine::PushNotification> schedule =
      NotificationSchedule::ForPlayer(Session().Catalogue(), player());

  // As offsets from Now the due times are 1700, 2118, 10200 and 14400 seconds. ElementsAre checks
  // the order of the entries as well.
  EXPECT_THAT(schedule, ElementsAre(
      engine::PushNotification{"farm:0", Now - 100 + 1800, "Harvest ready", "City of Fire : Fire essence T2"},
      engine::PushNotification{"dungeon:Fire", Now - 60 + 2178, "Dungeon run over",
                               "Fire Dungeon : your run is over, come and see how it went"},
      engine::PushNotification{"companion:0", Now - 600 + 3 * 3600, "Companion back", "City of Ice : 7 Wood T3"},
      engine::PushNotification{"actionpoints", Now + 4 * 3600, "Action points full",
                               "Your action points are back to 48/48"}));
}

// The limit is strict: the plot planted 1800 seconds ago and the last companion, hired 3600
// seconds ago for 3600, both end exactly at Now and give nothing.
TEST_F(NotificationsTest, TimersThatAreNotRunningGiveNothing) {
  FarmData& empty = player().FarmDatas.emplace_back();
  empty.City = FireCity();
  FarmData& ripe = player().FarmDatas.emplace_back();
  ripe.Item = Session().Catalogue().Database[1];
  ripe.City = FireCity();
  Plant(Now - 1800);  // ripe this very second: the map shows it
  // Both values mark a timer that is not running; they are not start times.
  for (int32_t state : {-1, 0}) {
    player().Dungeons.emplace_back().StartTimestamp = state;
    player().Companions.emplace_back(1, ItemSubtypes::Wood, 3600, 5, FireCity()).StartTimestamp = state;
  }
  Dungeon& overdue = player().Dungeons.emplace_back();
  overdue.StartTimestamp = Now - 100'000;
  player().Companions.emplace_back(1, ItemSubtypes::Wood, 3600, 5, FireCity()).StartTimestamp = Now - 3600;
  player().ActionPoints = player().MaxActionPoints + 3;  // grants may take the points past the maximum

  EXPECT_THAT(NotificationSchedule::ForPlayer(Session().Catalogue(), player()), IsEmpty());
}

// The plot ripens by the farm's own rule (the grow time of the seed kept in the plot's record, from its start),
// and the crop is announced then: the tutorial's seed, started back so that it ripens in 30 seconds, too.
TEST_F(NotificationsTest, ACropIsAnnouncedWhenThePlotRipensByTheFarmsRule) {
  Plant(Now - 1800 + 30);
  ASSERT_EQ(NotificationSchedule::ForPlayer(Session().Catalogue(), player()).size(), 1u);
  EXPECT_EQ(NotificationSchedule::ForPlayer(Session().Catalogue(), player())[0].DueUnixSeconds, Now + 30);
  // The catalogue's seed still says 3601, which would give Now + 1800. A due time of Now + 5, half
  // of 10, can come only from the plot's copy.
  player().FarmDatas[0].StartTimestamp = Now;
  player().FarmDatas[0].Item->GrowSpeed = 10;  // a record planted under another catalogue ripens by its own copy
  ASSERT_EQ(NotificationSchedule::ForPlayer(Session().Catalogue(), player()).size(), 1u);
  EXPECT_EQ(NotificationSchedule::ForPlayer(Session().Catalogue(), player())[0].DueUnixSeconds, Now + 5);
}

// Each call replaces the whole schedule with what the record holds at that moment. The number in a
// key is the position in the record's list: after the first plot is harvested the second is still
// farm:1.
TEST_F(NotificationsTest, RescheduledWhenTimersChangeAndCancelledOnCollect) {
  Plant(Now);
  Notifications::RescheduleNotifications(Session());
  EXPECT_THAT(ScheduledKeys(), ElementsAre("farm:0"));

  Companion& companion = player().Companions.emplace_back(2, ItemSubtypes::Mineral, 3 * 3600, 5, FireCity());
  companion.StartTimestamp = Now;  // hired
  Plant(Now, IceCity());
  Notifications::RescheduleNotifications(Session());
  EXPECT_THAT(ScheduledKeys(), ElementsAre("farm:0", "farm:1", "companion:0"));

  player().FarmDatas[0].Item.reset();  // harvested
  player().FarmDatas[0].StartTimestamp = 0;
  player().Companions[0].StartTimestamp = -1;  // gain collected
  Notifications::RescheduleNotifications(Session());
  EXPECT_THAT(ScheduledKeys(), ElementsAre("farm:1"));
}

TEST_F(NotificationsTest, TheOptionTurnsThemOffAndBackOnAndIsStored) {
  Plant(Now);
  EXPECT_TRUE(Notifications::IsEnabled()) << "on by default";
  Notifications::RescheduleNotifications(Session());
  Notifications::SetEnabled(Session(), false);
  EXPECT_THAT(ScheduledKeys(), IsEmpty());
  // The settings are opened anew from the folder, so the 0 must have been stored there; the
  // default of -1 would show a missing key.
  EXPECT_EQ(engine::Settings::Open(Folder.Path()).GetInt(Notifications::SettingKey, -1), 0);
  Notifications::OnApplicationFocus(Session(), false);
  EXPECT_THAT(ScheduledKeys(), IsEmpty()) << "losing the focus schedules nothing while they are off";
  Notifications::SetEnabled(Session(), true);
  EXPECT_THAT(ScheduledKeys(), ElementsAre("farm:0"));
}

TEST_F(NotificationsTest, ACropRipeningWhileTheWindowIsInTheBackgroundIsAnnouncedOnce) {
  Plant(Now);
  Notifications::OnApplicationFocus(Session(), false);  // the window goes to the background: the schedule is made
  Clock.Advance(1799);
  Notifications::Tick();
  EXPECT_THAT(Shown, IsEmpty());
  Clock.Advance(1);
  // 1799 + 1 seconds reach the due time exactly, which is enough. The second Tick at the same time
  // must not show the crop again.
  Notifications::Tick();
  Notifications::Tick();
  EXPECT_THAT(Shown, ElementsAre("Harvest ready | City of Fire : Fire essence T2"));
}

// The crop falls due as in the test before, but here the window has not lost the focus, so Tick
// must keep it quiet.
TEST_F(NotificationsTest, NothingIsShownWhileThePlayerLooksAtTheGame) {
  Plant(Now);
  Notifications::RescheduleNotifications(Session());
  Clock.Advance(1800);
  Notifications::Tick();
  EXPECT_THAT(Shown, IsEmpty());
}

TEST_F(NotificationsTest, TextsInFrench) {
  // The texts are written into the entries when the schedule is built, so the language is set
  // before ForPlayer.
  ASSERT_TRUE(Translations->SetCurrentLanguage("French"));
  Plant(Now);
  const std::vector<engine::PushNotification> schedule =
      NotificationSchedule::ForPlayer(Session().Catalogue(), player());
  ASSERT_EQ(schedule.size(), 1u);
  EXPECT_EQ(schedule[0].Title, "Récolte prête");
  EXPECT_EQ(schedule[0].Body, "Cité du Feu : Essence de feu T2");
}

}  // namespace
}  // namespace game
