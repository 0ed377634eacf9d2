// The web API client against the real tierlands-server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/platform/error_log.h"
#include "game/net/api_connect.h"
#include "game/net/path_segment.h"
#include "game/records/player.h"
#include "game/records/save_document.h"
#include "tests/game/net/api_client_fixture.h"
#include "tests/game/net/canned_responder.h"
#include "tests/game/net/local_server.h"

namespace game {
namespace {

using testing::LocalServer;

// One server process serves the whole suite, so tests share its records and are kept apart only by
// the device identifier each one takes from NewDevice(). The client, the session record and the
// credential store come from the base fixture.
class ApiConnectServerTest : public testing::ApiClientTest {
 protected:
  // GoogleTest calls this once before the suite's first test and the teardown once after its last,
  // which is why Server is a static raw pointer and not a member made anew for each test.
  static void SetUpTestSuite() { Server = new LocalServer(); }
  static void TearDownTestSuite() {
    delete Server;
    Server = nullptr;
  }

  // Reads up to the first white space, so a line end in the key file does not become part of the
  // key.
  static std::string ServerKey() {
    std::ifstream file(Server->KeyFile());
    std::string key;
    file >> key;
    return key;
  }

  // Each call makes a separate client on the fixture's credential store, which is how a test plays
  // a second run of the game on the same device.
  std::unique_ptr<ApiConnect> Client(const std::string& device) {
    return MakeClient(Server->BaseUrl(), ServerKey(), device);
  }

  // A record on the server for a device this client has bound: the first fetch, then one save.
  void StoreRecord(ApiConnect& client, const std::string& device) {
    // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
    // because the helper returns void.
    ASSERT_FALSE(FetchDatas(client, client.UserRoute())) << "a new device has no record";
    Session().Record().DeviceUniqueIdentifier = device;
    Save(client, device);
    FinishSaves(client);
  }

  // Asks the server itself and not the client, so it shows what was really stored. A missing
  // document and an unreadable one both give none.
  std::optional<Player> StoredRecord(const std::string& device) {
    const auto document = Server->RecordGet(device);
    if (!document) return std::nullopt;
    auto record = ReadSaveDocument(*document);
    if (!record) return std::nullopt;
    return record.Value();
  }

  static LocalServer* Server;
};

LocalServer* ApiConnectServerTest::Server = nullptr;

TEST_F(ApiConnectServerTest, AnUnknownDeviceHasNoRecordAndIsGivenASecret) {
  const std::string device = NewDevice();
  auto client = Client(device);
  EXPECT_FALSE(FetchDatas(*client, client->UserRoute()));
  // The request itself succeeded: FetchDatas gives none because Datas is null, while the answer's
  // text stays in json.
  EXPECT_EQ(client->json, R"({"Datas":null})");
  EXPECT_TRUE(Credentials.Get("DeviceSecret." + device)) << "the issued secret is kept for the next requests";
}

TEST_F(ApiConnectServerTest, AKnownDeviceGetsItsRecordAsTheDatasText) {
  const std::string device = NewDevice();
  auto client = Client(device);
  Session().Record().Crowns = 321;
  // The process id makes the name differ between test processes that run at the same time.
  Session().Record().Pseudo = "Known" + std::to_string(getpid());
  StoreRecord(*client, device);

  const auto text = FetchDatas(*client, client->UserRoute());
  ASSERT_TRUE(text);
  const auto record = ReadSaveDocument(*text);
  ASSERT_TRUE(record) << record.Error().ToString();
  // Compares the whole record, including the device identifier that StoreRecord wrote into the
  // session, so a field lost on the way to the server or back fails here.
  EXPECT_EQ(record.Value(), Session().Record());
  EXPECT_EQ(record.Value().Crowns, 321);
}

TEST_F(ApiConnectServerTest, TheDeviceSecretGoesWithLaterRequestsAndNoOneElseGetsIn) {
  const std::string device = NewDevice();
  auto client = Client(device);
  StoreRecord(*client, device);

  // The next run of the game: a new client on the same credential store.
  auto nextRun = Client(device);
  EXPECT_TRUE(FetchDatas(*nextRun, nextRun->UserRoute())) << LogSinceLastLook();

  // Another installation claiming the same identifier has no secret, or a wrong one.
  tierlands::testing::TempFolder otherFolder;
  // Settings and credentials in a folder of their own stand for a second installation; only the
  // device identifier and the api key are shared with the first.
  auto otherSettings = engine::Settings::Open(otherFolder.Path());
  engine::FileCredentialStore otherCredentials(otherFolder.Path());
  ApiConfig config;
  config.BaseUrl = Server->BaseUrl();
  config.ApiKey = ServerKey();
  config.DeviceId = device;
  ApiConnect intruder(config, otherSettings, otherCredentials);
  EXPECT_FALSE(Fetch(intruder, intruder.UserRoute()));
  EXPECT_NE(LogSinceLastLook().find("HTTP 403"), std::string::npos);
  // Puts a known wrong value in the store, so the second refusal is about a secret that was sent
  // and does not match.
  otherCredentials.Set("DeviceSecret." + device, "not-the-secret-at-all");
  EXPECT_FALSE(Fetch(intruder, intruder.UserRoute() + "/daily-check"));
  EXPECT_NE(LogSinceLastLook().find("wrong device-secret"), std::string::npos);
}

// The device's secret is made and kept before the first request and sent with it, so when that request's
// answer is lost the retry carries the same secret, and the server, which bound it on first sight, takes it.
TEST_F(ApiConnectServerTest, AFirstRequestWhoseAnswerIsLostIsRetriedWithTheSameSecret) {
  const std::string device = NewDevice();
  // The responder stands in for the real server and answers 503, so the real server has not yet
  // heard of this device when the retry comes.
  testing::CannedResponder lostAnswer({503, "", {}});
  auto first = MakeClient(lostAnswer.BaseUrl(), ServerKey(), device);
  EXPECT_FALSE(Fetch(*first, first->UserRoute()));
  EXPECT_EQ(first->LastStatus, 503);
  const auto kept = Credentials.Get("DeviceSecret." + device);
  ASSERT_TRUE(kept) << "kept before the request went out";
  EXPECT_GE(kept->size(), 32u);
  ASSERT_EQ(lostAnswer.Requests().size(), 1u);
  EXPECT_EQ(lostAnswer.Requests()[0].Header("device-secret"), kept) << "sent from the first request on";

  auto client = Client(device);
  // The first attempt binds the kept secret on the real server; the second shows that the bound
  // secret is accepted again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_TRUE(Fetch(*client, client->UserRoute())) << "attempt " << attempt << ": " << LogSinceLastLook();
  }
  // Neither the 503 nor the successful answers may replace the secret, since the server has bound
  // this one.
  EXPECT_EQ(Credentials.Get("DeviceSecret." + device), kept);
}

TEST_F(ApiConnectServerTest, TwoSavesTenMillisecondsApartAreTwoRequestsAndTheLaterRecordIsKept) {
  const std::string device = NewDevice();
  auto client = Client(device);
  ASSERT_FALSE(FetchDatas(*client, client->UserRoute()));
  Session().Record().DeviceUniqueIdentifier = device;

  Session().Record().Crowns = 100;
  Save(*client, device);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Session().Record().Crowns = 200;
  Save(*client, device);
  // Both saves are still open: the second neither waited for the first nor took its place.
  EXPECT_EQ(client->RequestsInFlight(), 2u);
  FinishSaves(*client);

  const auto stored = StoredRecord(device);
  ASSERT_TRUE(stored);
  // The two requests are independent and may arrive in either order. The server ignores a save
  // numbered no higher than the last, so 100 arriving late cannot overwrite 200.
  EXPECT_EQ(stored->Crowns, 200);
  EXPECT_EQ(LogSinceLastLook(), "");
}

TEST_F(ApiConnectServerTest, ASaveOfALaterRunIsNewerThanEverySaveOfAnEarlierOne) {
  const std::string device = NewDevice();
  auto firstRun = Client(device);
  Session().Record().Crowns = 1;
  StoreRecord(*firstRun, device);
  // Destroying the first client drops whatever it held in memory, so the second run has to number
  // its save higher without help from that object.
  firstRun.reset();

  auto secondRun = Client(device);
  Session().Record().Crowns = 2;
  Save(*secondRun, device);
  FinishSaves(*secondRun);
  const auto stored = StoredRecord(device);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Crowns, 2) << "the server ignores a save numbered no higher than the last";
}

TEST_F(ApiConnectServerTest, DailyAndHourlyChecksGrantWhatTheServerDecides) {
  const std::string device = NewDevice();
  auto client = Client(device);
  std::vector<int32_t> dungeonPoints, actionPoints;
  int updateChecks = 0;
  client->Hooks.AddDungeonPoints = [&](int32_t points) { dungeonPoints.push_back(points); };
  client->Hooks.AddActionPoints = [&](int32_t points) { actionPoints.push_back(points); };
  client->Hooks.ResetAdsWatched = [this] { Session().Record().NbAdsWatched = 0; };
  // Calls landed at once, so whatever the client does after the configs have arrived runs within
  // the same call.
  client->Hooks.FetchRemoteConfigs = [&](std::function<void()> landed) {
    ++updateChecks;
    landed();
  };

  client->CheckDailyRewards();  // no record yet: nothing due
  FinishSaves(*client);
  EXPECT_TRUE(dungeonPoints.empty());

  // Set before StoreRecord, so the server's copy holds the 4 that the daily check later grants.
  // NbAdsWatched is changed only after the save, in the local record.
  Session().Record().DungeonPointsPerDay = 4;
  StoreRecord(*client, device);
  Session().Record().NbAdsWatched = 3;
  client->CheckDailyRewards();
  FinishSaves(*client);
  EXPECT_EQ(dungeonPoints, std::vector<int32_t>{4});
  EXPECT_EQ(client->json, "4");
  EXPECT_EQ(Session().Record().NbAdsWatched, 0);

  // A value other than 0 makes a wrongly repeated reset visible: it must still be 2 after a check
  // that grants nothing.
  Session().Record().NbAdsWatched = 2;
  client->CheckDailyRewards();  // the day's grant is claimed
  FinishSaves(*client);
  EXPECT_EQ(dungeonPoints, std::vector<int32_t>{4});
  EXPECT_FALSE(client->json);
  EXPECT_EQ(Session().Record().NbAdsWatched, 2);

  client->CheckHourlyRewards();  // the record is seconds old: no full hour yet
  FinishSaves(*client);
  EXPECT_TRUE(actionPoints.empty());
  EXPECT_FALSE(client->json);
  // Three daily checks and one hourly check together lead to a single fetch of the remote configs.
  EXPECT_EQ(updateChecks, 1);
  EXPECT_EQ(LogSinceLastLook(), "");
}

TEST_F(ApiConnectServerTest, AFailedGetGivesNoneNeverTheEarlierAnswer) {
  auto client = Client(NewDevice());
  const auto catalogue = Fetch(*client, "items");
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->front(), '[');
  EXPECT_EQ(Fetch(*client, "check-internet"), "true");

  // The two successful fetches before this left an answer behind; the failed one must clear json
  // and not hand out "true" again.
  EXPECT_FALSE(Fetch(*client, "no-such-route"));
  EXPECT_FALSE(client->json);
  EXPECT_FALSE(FetchDatas(*client, "no-such-route"));

  // A wrong api key is refused with 401, unlike a wrong device secret, which gives 403.
  auto wrongKey = MakeClient(Server->BaseUrl(), "WrongKey12345678", NewDevice());
  EXPECT_FALSE(Fetch(*wrongKey, "items"));
  EXPECT_NE(LogSinceLastLook().find("HTTP 401"), std::string::npos);
}

TEST_F(ApiConnectServerTest, ANameWithRouteCharactersIsAskedAboutAsOneName) {
  auto client = Client(NewDevice());
  // Unescaped, a slash would add a path segment, a question mark would start a query and ".."
  // would climb a level. "%2F" needs its own percent sign escaped, or it would be decoded to a
  // slash.
  for (const std::string name : {"../items", "a/b", "x?y", "..", "%2F", "Zoé"}) {
    const auto answer = Fetch(*client, "check-name/" + EscapePathSegment(name));
    ASSERT_TRUE(answer) << name << ": " << LogSinceLastLook();
    // The name check answers only true or false, so the item list, which begins with '[', would
    // show that "../items" had left the route.
    EXPECT_TRUE(*answer == "true" || *answer == "false") << name << " reached another route: " << *answer;
  }
}

}  // namespace
}  // namespace game
