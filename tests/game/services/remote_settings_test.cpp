// The remote configuration as the update check reads it: the server's "last-version", kept until a newer
// answer from the server itself replaces it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/file_credential_store.h"
#include "engine/platform/settings.h"
#include "game/net/api_connect.h"
#include "game/services/game_client.h"
#include "game/services/remote_settings.h"
#include "tests/game/support/game_state_test.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/server_process.h"

namespace game {
namespace {

// No LastVersion means that the answer does not count at all. An answer from the server without a
// usable version still counts, and that has to be told apart from a refused one.
struct AnswerCase {
  const char* Answer;
  std::optional<std::string> LastVersion;
};

TEST(RemoteSettings, OnlyTheServersOwnAnswerCounts) {
  // An answer counts only as an object whose Origin is "server"; the same version from "cache" is
  // refused. The version has to be a JSON string, so the number 15 is not read as one.
  const std::vector<AnswerCase> cases{
      {R"({"Origin":"server","last-version":"1.5"})", "1.5"},
      {R"({"Origin":"server"})", ""},
      {R"({"Origin":"server","last-version":15})", ""},
      {R"({"Origin":"cache","last-version":"1.5"})", std::nullopt},
      {R"({"last-version":"1.5"})", std::nullopt},
      {R"(["server"])", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const AnswerCase& given : cases) {
    SCOPED_TRACE(given.Answer);
    EXPECT_EQ(RemoteSettings::LastVersionIn(given.Answer), given.LastVersion);
  }
}

class RemoteSettingsServer : public testing::GameStateTest {
 protected:

  // A server publishing lastVersion (none: no "last-version" at all), and the client pointed at it.
  void StartServer(std::optional<std::string> lastVersion) {
    std::vector<std::string> flags{"--access-log", "off"};
    if (lastVersion) flags.insert(flags.end(), {"--last-version", *lastVersion});
    // The old server has to end before the new one starts, because both use ServerDir. Assigning
    // the new process alone would start it while the old one still ran.
    Server.reset();
    Server = std::make_unique<server::testing::ServerProcess>(ServerDir.Path(), flags);
    ApiConfig config;
    config.BaseUrl = "http://127.0.0.1:" + std::to_string(Server->Port()) + "/api/";
    config.ApiKey = Server->ApiKey();
    config.DeviceId = "remote-settings-device";
    // The port and the key belong to the server just started, so each start also needs a new
    // client. References into the previous client end here.
    Client = std::make_unique<ApiConnect>(config, LocalSettings, Credentials);
  }

  // Moves the requests in flight on until every one has its answer (or its time limit).
  void Land() {
    // Answers are taken in by Pump, so sleeping alone would never finish a request. 2000 rounds of
    // 5 ms allow at least ten seconds.
    for (int i = 0; i < 2000 && Client->RequestsInFlight() > 0; ++i) {
      Client->Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A fatal failure returns only from this helper; the calling test goes on to its next line.
    ASSERT_EQ(Client->RequestsInFlight(), 0u) << "the configuration never got its answer";
  }
  void Fetch() {
    RemoteSettings::FetchConfigs(*Client);
    Land();
  }

  tierlands::testing::TempFolder ServerDir;
  tierlands::testing::TempFolder Local;
  // Members are built from top to bottom, so Local must stand above the settings and credentials
  // opened in its folder. They are destroyed in reverse, so the client goes before the settings
  // and credentials it was given.
  engine::Settings LocalSettings = engine::Settings::Open(Local.Path());
  engine::FileCredentialStore Credentials{Local.Path()};
  std::unique_ptr<server::testing::ServerProcess> Server;
  std::unique_ptr<ApiConnect> Client;
};

TEST_F(RemoteSettingsServer, TheLastVersionIsReadAsADottedVersion) {
  StartServer("1.10");
  EXPECT_FALSE(RemoteSettings::GetLastVersion(*Client)) << "nothing received yet";
  Fetch();
  EXPECT_EQ(RemoteSettings::GetLastVersion(*Client), VersionNumber::Parse("1.10"));
  // The parts are compared as numbers, 10 against 9. Read as text or as a decimal fraction, 1.10
  // would come before 1.9.
  EXPECT_GT(*RemoteSettings::GetLastVersion(*Client), *VersionNumber::Parse("1.9"));

  StartServer(std::nullopt);
  Fetch();
  EXPECT_FALSE(RemoteSettings::GetLastVersion(*Client)) << "a configuration without the key";
}

TEST_F(RemoteSettingsServer, AFailedFetchKeepsWhatWasReceived) {
  StartServer("2.0");
  Fetch();
  Server.reset();  // the server goes away
  // This fetch has nobody to answer it. Land still has to see the request end, since a failure
  // also takes it out of flight.
  Fetch();
  EXPECT_EQ(RemoteSettings::GetLastVersion(*Client), VersionNumber::Parse("2.0"));
}

TEST_F(RemoteSettingsServer, AnOlderAppIsSentToTheMenuByTheUpdateCheck) {
  StartServer("1.5");
  GameClient::InstallApiHooks(Session(), *Client);
  // This refers into the current client, so StartServer must not be called again while it is in
  // use.
  ApiHooks& hooks = Client->Hooks;
  std::vector<std::string> loads;
  // Replaced after InstallApiHooks, so that a scene change is only written down here and not
  // carried out.
  hooks.LoadSceneAsynchronous = [&](const std::string& target) { loads.push_back(target); };

  for (const char* version : {"1.5", "1.9", "1.10"}) {
    hooks.AppVersion = [version] { return std::string(version); };
    Client->CheckUpdateAvailable();
    // Each check has to land before the next version is set, since the comparison is made only
    // when the answer arrives.
    Land();
  }
  EXPECT_TRUE(loads.empty()) << "1.5 is the published version; 1.9 and 1.10 are newer";
  // Drops the version learned in the rounds above, so that the next check cannot be decided before
  // a fresh answer.
  Client->LastPublishedVersion.reset();
  hooks.AppVersion = [] { return std::string("1.4"); };
  Client->CheckUpdateAvailable();
  EXPECT_TRUE(loads.empty()) << "the comparison waits for the fresh configuration";
  Land();
  EXPECT_EQ(loads, std::vector<std::string>{"Menu,Update Available..."});
}

}  // namespace
}  // namespace game
