// The desktop's push provider: what it keeps, what it shows and when, and a real notification delivered to a
// notification service on a private session bus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/freedesktop_notification_sender.h"
#include "engine/platform/local_push_notifications.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/notification_service_stub.h"
#include "tests/engine/platform/private_session_bus.h"
#include "tests/engine/platform/scoped_environment.h"
#include "tests/game/support/temp_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;


// The provider owns its sender through a unique_ptr, so the record is kept outside, in a vector
// held by reference. That vector must outlive the sender.
class RecordingSender final : public NotificationSender {
 public:
  explicit RecordingSender(std::vector<std::string>& titles) : Titles(titles) {}
  bool Send(std::string_view title, std::string_view body) override {
    // Title and text are joined into one string so that a single comparison covers both; an empty
    // body gives "B | " with the trailing space.
    Titles.push_back(std::string(title) + " | " + std::string(body));
    return true;
  }

 private:
  std::vector<std::string>& Titles;
};

std::vector<std::string> KeysOf(const std::vector<PushNotification>& list) {
  std::vector<std::string> keys;
  for (const PushNotification& entry : list) keys.push_back(entry.Key);
  return keys;
}

class LocalPushNotificationsTest : public ::testing::Test {
 protected:
  // Sent must stay above Provider: members are built top down and destroyed bottom up, so the
  // vector exists before the sender refers to it and is still there when the provider goes.
  std::vector<std::string> Sent;
  LocalPushNotifications Provider{std::make_unique<RecordingSender>(Sent)};
};

TEST_F(LocalPushNotificationsTest, ShowsWhatFallsDueInTheBackgroundOnceAndSoonestFirst) {
  // Each entry is key, due time, title and body. They go in as b, a, c and must come back by time:
  // 100, 200, 300.
  Provider.Schedule({{"b", 200, "B", "later"}, {"a", 100, "A", "sooner"}, {"c", 300, "C", "last"}});
  EXPECT_THAT(KeysOf(Provider.Scheduled()), ElementsAre("a", "b", "c"));
  Provider.Tick(99, true);
  EXPECT_THAT(Sent, IsEmpty()) << "a second before its time";
  // The second argument tells whether the game is in the background. At 200 both a (100) and b
  // (200) are due, since a time equal to now counts, while c (300) stays scheduled.
  Provider.Tick(200, true);
  EXPECT_THAT(Sent, ElementsAre("A | sooner", "B | later"));
  Provider.Tick(250, true);
  EXPECT_THAT(Sent, ElementsAre("A | sooner", "B | later")) << "each is shown once";
  EXPECT_THAT(KeysOf(Provider.Scheduled()), ElementsAre("c"));
}

TEST_F(LocalPushNotificationsTest, WhatFallsDueWhileThePlayerLooksIsDropped) {
  Provider.Schedule({{"a", 100, "A", ""}, {"b", 200, "B", ""}});
  // In the foreground at 150, a (100) is taken off the list without being sent. The later
  // background tick at 500 therefore finds only b.
  Provider.Tick(150, false);
  EXPECT_THAT(KeysOf(Provider.Scheduled()), ElementsAre("b"));
  Provider.Tick(500, true);
  EXPECT_THAT(Sent, ElementsAre("B | "));
}

TEST_F(LocalPushNotificationsTest, AScheduleReplacesTheOneBeforeAndAnEmptyOneCancelsAll) {
  Provider.Schedule({{"a", 100, "A", ""}, {"b", 200, "B", ""}});
  // The new list has no a and moves b from 200 to 250. If the lists were merged, the tick at 220
  // would send a, and b as well if it kept its old time.
  Provider.Schedule({{"b", 250, "B", ""}});
  Provider.Tick(220, true);
  EXPECT_THAT(Sent, IsEmpty()) << "a collected timer is gone, a moved one keeps its new time";
  // By 1000 the remaining b (250) would be due, so an empty record shows that the empty list
  // removed it.
  Provider.Schedule({});
  Provider.Tick(1000, true);
  EXPECT_THAT(Sent, IsEmpty());
}

// --- The freedesktop notification service, for real, on a bus of the test's own.

class FreedesktopNotificationTest : public ::testing::Test {
 protected:
  // The sender is given no bus address, so it has to find the private bus through the environment;
  // tests must create it after this point. A skip returns from here before the variable is
  // changed, and the test body is then not run.
  void SetUp() override {
    Bus = std::make_unique<testing::PrivateSessionBus>(Temp.Path());
    if (!Bus->Ready) GTEST_SKIP() << "dbus-daemon could not be started here";
    Environment.Set("DBUS_SESSION_BUS_ADDRESS", Bus->Address);
  }
  void TearDown() override { Bus.reset(); }

  // The bus socket lies in this folder, so Temp comes first and is removed last.
  tierlands::testing::TempFolder Temp;
  testing::ScopedEnvironment Environment;
  std::unique_ptr<testing::PrivateSessionBus> Bus;
  testing::LogCapture Log;
};

TEST_F(FreedesktopNotificationTest, TheServiceReceivesTheTitleAndTextUnderTheGamesName) {
  // The service is handed the address directly, while the sender below reaches the same bus
  // through the variable set in SetUp.
  testing::NotificationServiceStub service(Bus->Address);
  ASSERT_TRUE(service.IsReady()) << "the stand-in service could not take its name on the bus";
  FreedesktopNotificationSender sender("Tierlands");
  EXPECT_TRUE(sender.Send("Récolte prête", "Cité du Feu : Essence de feu T1"));
  const std::vector<testing::NotificationServiceStub::Notice> received = service.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].AppName, "Tierlands");
  EXPECT_EQ(received[0].Summary, "Récolte prête");
  EXPECT_EQ(received[0].Body, "Cité du Feu : Essence de feu T1");
  EXPECT_EQ(Log.Take(), "");
}

TEST_F(FreedesktopNotificationTest, ThroughTheDesktopProviderWhenTheGameIsInTheBackground) {
  testing::NotificationServiceStub service(Bus->Address);
  ASSERT_TRUE(service.IsReady());
  LocalPushNotifications provider(std::make_unique<FreedesktopNotificationSender>("Tierlands"));
  provider.Schedule({{"farm:0", 1000, "Harvest ready", "City of Fire : Fire essence T1"}});
  provider.Tick(1000, true);
  ASSERT_EQ(service.Received().size(), 1u);
  EXPECT_EQ(service.Received()[0].Summary, "Harvest ready");
}

TEST_F(FreedesktopNotificationTest, NoServiceOnTheBusIsSaidOnceInTheLog) {
  FreedesktopNotificationSender sender("Tierlands", 500);
  EXPECT_FALSE(sender.Send("A", "first"));
  EXPECT_FALSE(sender.Send("B", "second"));
  const std::string log = Log.Take();
  EXPECT_THAT(log, HasSubstr("No desktop notification service"));
  // The first and last match being at the same place means a single occurrence. The check above is
  // needed with it, because two failed searches would also compare equal.
  EXPECT_EQ(log.find("No desktop"), log.rfind("No desktop")) << log;
}

TEST_F(FreedesktopNotificationTest, NoSessionBusAtAllIsSaidTheSameWay) {
  // This overrides the address from SetUp with a socket path that does not exist. Environment
  // undoes its changes in reverse order, so the value from before the test is what remains.
  Environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (Temp / "no-bus-here").string());
  FreedesktopNotificationSender sender("Tierlands", 500);
  EXPECT_FALSE(sender.Send("A", "first"));
  EXPECT_THAT(Log.Take(), HasSubstr("No desktop notification service"));
}

}  // namespace
}  // namespace engine
