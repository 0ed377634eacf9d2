// The web API client against canned answers: the forms of "Datas" the checks must handle, what a save
// request carries, and the update check.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <map>
#include <thread>

#include "engine/platform/data_directory.h"
#include "engine/platform/localization_table.h"
#include "game/net/api_connect.h"
#include "game/records/player.h"
#include "game/records/save_document.h"
#include "tests/game/net/api_client_fixture.h"
#include "tests/game/net/canned_responder.h"
#include "tests/game/net/silent_listener.h"

namespace game {
namespace {

using testing::CannedAnswer;
using testing::CannedResponder;

class DailyRewardsText final : public engine::LocalizationTable {
 public:
  const std::string& CurrentLanguage() const override { return Language; }
  bool SetCurrentLanguage(std::string_view) override { return false; }
  std::optional<std::string> Text(std::string_view key) const override {
    if (key != "DailyRewards") return std::nullopt;
    return "{DungeonPointsPerDay} dungeon points today, {DungeonPointsPerDay} again tomorrow";
  }

 private:
  std::string Language = "English";
};

class ApiConnectAnswersTest : public testing::ApiClientTest {
 protected:
  void SetUp() override {
    ApiClientTest::SetUp();
    engine::LocalizationTable::Install(&Translations);
    Client = MakeClient(Responder.BaseUrl(), "TestKey123456789", Device);
    Client->Hooks.AddDungeonPoints = [this](int32_t points) { DungeonPoints.push_back(points); };
    Client->Hooks.AddActionPoints = [this](int32_t points) { ActionPoints.push_back(points); };
    Client->Hooks.ResetAdsWatched = [this] { Session().Record().NbAdsWatched = 0; };
    Client->Hooks.ShowMessage = [this](const std::string& text) { Messages.push_back(text); };
    Client->Hooks.FetchRemoteConfigs = [this](std::function<void()> landed) {
      ++ConfigFetches;
      landed();
    };
  }
  void TearDown() override {
    engine::LocalizationTable::Install(nullptr);
    ApiClientTest::TearDown();
  }

  DailyRewardsText Translations;
  CannedResponder Responder;
  std::string Device = "canned-device-1";
  std::unique_ptr<ApiConnect> Client;
  std::vector<int32_t> DungeonPoints, ActionPoints;
  std::vector<std::string> Messages;
  int ConfigFetches = 0;
};

struct CheckCase {
  int Status;
  std::string Body;
  std::optional<int32_t> Granted;   // the points added, if any
  bool AdsReset;                    // the daily check reset NbAdsWatched
  std::optional<std::string> Json;  // json after the check
  bool Logged;                      // an error-log line
};

const CheckCase CheckCases[] = {
    {200, R"({"Datas": 2})", 2, true, "2", false},
    {200, R"({"Datas": "5"})", 5, true, "5", false},
    {200, R"({"Datas": null})", std::nullopt, false, std::nullopt, false},
    {200, R"({})", std::nullopt, false, std::nullopt, false},
    {200, R"({"Datas": "abc"})", std::nullopt, true, "abc", true},
    {200, R"({"Datas": 2.5})", std::nullopt, true, "2.5", true},
    {200, R"({"Datas": {"Points": 2}})", std::nullopt, true, "", true},
    {200, R"(not json)", std::nullopt, false, std::nullopt, false},
    {500, R"({"Datas": 2})", std::nullopt, false, std::nullopt, true},
};

TEST_F(ApiConnectAnswersTest, TheDailyCheckGrantsAndTellsOnlyWhenAWholeNumberIsDue) {
  for (const auto& c : CheckCases) {
    Responder.SetAnswer({c.Status, c.Body});
    DungeonPoints.clear();
    Messages.clear();
    Session().Record().NbAdsWatched = 3;
    Client->CheckDailyRewards();
    FinishSaves(*Client);

    SCOPED_TRACE(c.Body);
    EXPECT_EQ(DungeonPoints, c.Granted ? std::vector<int32_t>{*c.Granted} : std::vector<int32_t>{});
    EXPECT_EQ(Session().Record().NbAdsWatched, c.AdsReset ? 0 : 3);
    EXPECT_EQ(Client->json, c.Json);
    EXPECT_EQ(!LogSinceLastLook().empty(), c.Logged);
    if (c.Granted) {
      const std::string n = std::to_string(*c.Granted);
      EXPECT_EQ(Messages, std::vector<std::string>{n + " dungeon points today, " + n + " again tomorrow"});
    } else {
      EXPECT_TRUE(Messages.empty());
    }
  }
  EXPECT_EQ(Responder.Requests().back().Target, "/api/user/" + Device + "/daily-check");
}

TEST_F(ApiConnectAnswersTest, TheHourlyCheckGrantsSilentlyAndAlwaysRunsTheUpdateCheck) {
  int round = 0;
  for (const auto& c : CheckCases) {
    Responder.SetAnswer({c.Status, c.Body});
    ActionPoints.clear();
    Session().Record().NbAdsWatched = 3;
    Client->CheckHourlyRewards();
    FinishSaves(*Client);

    SCOPED_TRACE(c.Body);
    EXPECT_EQ(ActionPoints, c.Granted ? std::vector<int32_t>{*c.Granted} : std::vector<int32_t>{});
    EXPECT_EQ(Session().Record().NbAdsWatched, 3) << "only the daily check resets the adverts";
    EXPECT_EQ(Client->json, c.Json);
    EXPECT_EQ(!LogSinceLastLook().empty(), c.Logged);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(ConfigFetches, ++round);
  }
  EXPECT_EQ(Responder.Requests().back().Target, "/api/user/" + Device + "/hourly-check");
}

// A server that takes the connection and never answers: the checks go out and the game goes on; asking
// again meanwhile adds no second request of the same check.
TEST_F(ApiConnectAnswersTest, AHangingServerNeverHoldsTheGameUpOnARewardCheck) {
  testing::SilentListener hanging;
  auto client = MakeClient(hanging.BaseUrl(), "TestKey123456789", Device);
  client->Hooks = Client->Hooks;
  const auto started = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 3; ++frame) {
    client->CheckDailyRewards();
    client->CheckHourlyRewards();
    client->Pump();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "the time limit is 10 s";
  EXPECT_EQ(client->RequestsInFlight(), 2u);
  EXPECT_TRUE(DungeonPoints.empty());
}

// Start-up's catalogue asked for while the same GET is in flight (a retry, a screen that asks again): both
// callers get the one answer, and no callback is lost.
TEST_F(ApiConnectAnswersTest, ASecondGetOfARouteInFlightRunsItsCallbackWithTheSameAnswer) {
  Responder.SetAnswer({200, "[]"});
  std::vector<std::optional<std::string>> answers;
  for (int caller = 0; caller < 2; ++caller) Client->StartGet("items", [&] { answers.push_back(Client->json); });
  EXPECT_EQ(Client->RequestsInFlight(), 1u);
  FinishSaves(*Client);
  EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"[]", "[]"}));
  EXPECT_EQ(Responder.Requests().size(), 1u);
}

TEST_F(ApiConnectAnswersTest, NoCheckIsAskedForWhileNothingCanReceiveItsPoints) {
  Responder.SetAnswer({200, R"({"Datas": 2})"});
  Client->Hooks.AddDungeonPoints = nullptr;
  Client->Hooks.AddActionPoints = nullptr;
  Client->CheckDailyRewards();
  Client->CheckHourlyRewards();
  EXPECT_TRUE(Responder.Requests().empty()) << "the server would count the grant as given";
  EXPECT_NE(LogSinceLastLook().find("dungeon points"), std::string::npos);
  EXPECT_EQ(ConfigFetches, 1) << "the update check does not depend on the grant";
}

TEST_F(ApiConnectAnswersTest, EachSavePostsTheDocumentAsItWasWhenItWasStarted) {
  Responder.SetAnswer({200, R"({"Datas":null})", {{"device-secret", "Secret0123456789"}}});
  ASSERT_FALSE(FetchDatas(*Client, Client->UserRoute()));
  Responder.SetAnswer({200, R"({"Saved":"stored"})"});

  Session().Record().DeviceUniqueIdentifier = Device;
  Session().Record().Crowns = 100;
  const std::string firstDocument = WriteSaveDocument(Session().Record());
  Client->StartSave(Device, firstDocument, [](const HttpResponse&) {});
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Session().Record().Crowns = 200;
  const std::string secondDocument = WriteSaveDocument(Session().Record());
  Client->StartSave(Device, secondDocument, [](const HttpResponse&) {});
  FinishSaves(*Client);

  auto requests = Responder.Requests();
  ASSERT_EQ(requests.size(), 3u);
  requests.erase(requests.begin());
  // They may arrive in either order; the sequence numbers tell which was started first.
  std::ranges::sort(requests, {}, [](const auto& request) { return std::stoll(request.Header("save-sequence").value()); });
  EXPECT_EQ(requests[0].Body, firstDocument);
  EXPECT_EQ(requests[1].Body, secondDocument);
  for (const auto& request : requests) {
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Target, "/api/user/" + Device + "/save");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("api-key"), "TestKey123456789");
    EXPECT_EQ(request.Header("device-secret"), "Secret0123456789");
  }
  EXPECT_NE(requests[0].Header("save-sequence"), requests[1].Header("save-sequence"));
}

TEST_F(ApiConnectAnswersTest, OutsideTextInTheDeviceIdentifierStaysOneSegment) {
  Responder.SetAnswer({200, R"({"Datas":null})", {{"device-secret", "Secret0123456789"}}});
  auto odd = MakeClient(Responder.BaseUrl(), "TestKey123456789", "../items?x");
  FetchDatas(*odd, odd->UserRoute());
  odd->StartSave("../items?x", "{}", [](const HttpResponse&) {});
  FinishSaves(*odd);
  const auto requests = Responder.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Target, "/api/user/%2E%2E%2Fitems%3Fx");
  EXPECT_EQ(requests[1].Target, "/api/user/%2E%2E%2Fitems%3Fx/save");
  EXPECT_EQ(requests[1].Header("device-secret"), "Secret0123456789") << "the secret is kept per device";
}

TEST_F(ApiConnectAnswersTest, NothingIsSentThatCouldNotBeRight) {
  Responder.SetAnswer({200, R"({"Datas":null})", {{"device-secret", "bad secret\r\nX-Extra: 1"}}});
  Fetch(*Client, Client->UserRoute());
  const auto kept = Credentials.Get("DeviceSecret." + Device);
  ASSERT_TRUE(kept);
  EXPECT_NE(*kept, "bad secret\r\nX-Extra: 1") << "a secret a header cannot carry is not kept";
  EXPECT_EQ(Responder.Requests().back().Header("device-secret"), kept) << "the device's own secret stays";

  ApiConnect unconfigured(base::Error::NotFound("no API key: the key file is missing"), LocalSettings, Credentials);
  LogSinceLastLook();
  EXPECT_FALSE(Fetch(unconfigured, "items"));
  std::optional<HttpResponse> unsent;
  unconfigured.StartSave(Device, "{}", [&unsent](const HttpResponse& response) { unsent = response; });
  ASSERT_TRUE(unsent) << "a save that cannot go is told so at once";
  EXPECT_FALSE(unsent->Succeeded());
  EXPECT_EQ(unconfigured.RequestsInFlight(), 0u);
  EXPECT_NE(LogSinceLastLook().find("the key file is missing"), std::string::npos);
  EXPECT_EQ(Responder.Requests().size(), 1u);
}

TEST_F(ApiConnectAnswersTest, AClientOfTheEnvironmentAndTheDataFolderUsesTheirSettings) {
  std::ofstream(Local.Path() / "api-key") << "FolderKey1234567\n";
  const std::map<std::string, std::string> environment{{"TIERLANDS_SERVER", Responder.BaseUrl()},
                                                       {"TIERLANDS_DEVICE_ID", "env-device-01"}};
  ApiConfigSources sources;
  sources.Environment = [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
  sources.DataFolder = Local.Path();
  ApiConnect made(LoadApiConfig(sources), LocalSettings, Credentials);
  EXPECT_EQ(made.DeviceIdentifier(), "env-device-01");
  Fetch(made, "items");

  const auto requests = Responder.Requests();
  ASSERT_EQ(requests.size(), 1u) << LogSinceLastLook();
  EXPECT_EQ(requests[0].Header("api-key"), "FolderKey1234567");
}

struct UpdateCase {
  std::string AppVersion;
  std::string LastVersion;  // "" when none is known
  bool GoesToMenu;
  bool Logged;
};

TEST_F(ApiConnectAnswersTest, TheUpdateCheckGoesToTheMenuOnlyBelowThePublishedVersion) {
  const UpdateCase cases[] = {
      {"1.0", "1.5", true, false}, {"1.0", "1.0", false, false}, {"1.5", "1.0", false, false},
      {"1.0", "", false, false},   {"2", "10", true, false},     {"1.9", "1.10", true, false},
      {"1.10", "1.9", false, false}, {"1.4", "1.4.0", false, false}, {"one", "9", false, true},
      {"", "9", false, true},      {"1,5", "9", false, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> loads;
    const int fetchesBefore = ConfigFetches;
    Client->Hooks.AppVersion = [&] { return c.AppVersion; };
    Client->Hooks.LastVersion = [&] { return VersionNumber::Parse(c.LastVersion); };
    Client->Hooks.LoadSceneAsynchronous = [&](const std::string& target) { loads.push_back(target); };
    Client->CheckUpdateAvailable();

    SCOPED_TRACE(c.AppVersion + " against " + c.LastVersion);
    EXPECT_EQ(ConfigFetches, fetchesBefore + 1);
    EXPECT_EQ(loads, c.GoesToMenu ? std::vector<std::string>{"Menu,Update Available..."} : std::vector<std::string>{});
    EXPECT_EQ(!LogSinceLastLook().empty(), c.Logged);
  }
}

}  // namespace
}  // namespace game
