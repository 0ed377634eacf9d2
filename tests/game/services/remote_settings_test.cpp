// The remote configuration as the update check reads it: the server's "last-version", kept until a newer
// answer from the server itself replaces it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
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

struct AnswerCase {
  const char* Answer;
  std::optional<std::string> LastVersion;
};

TEST(RemoteSettings, OnlyTheServersOwnAnswerCounts) {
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
    Server.reset();
    Server = std::make_unique<server::testing::ServerProcess>(ServerDir.Path(), flags);
    ApiConfig config;
    config.BaseUrl = "http://127.0.0.1:" + std::to_string(Server->Port()) + "/api/";
    config.ApiKey = Server->ApiKey();
    config.DeviceId = "remote-settings-device";
    ApiConnect::SetInstance(std::make_unique<ApiConnect>(config, LocalSettings, Credentials));
  }

  tierlands::testing::TempFolder ServerDir;
  tierlands::testing::TempFolder Local;
  engine::Settings LocalSettings = engine::Settings::Open(Local.Path());
  engine::FileCredentialStore Credentials{Local.Path()};
  std::unique_ptr<server::testing::ServerProcess> Server;
};

TEST_F(RemoteSettingsServer, TheLastVersionIsReadAsADecimalNumber) {
  EXPECT_EQ(RemoteSettings::GetLastVersion(), 0) << "nothing received yet";
  StartServer("1.10");
  RemoteSettings::FetchConfigs();
  EXPECT_DOUBLE_EQ(RemoteSettings::GetLastVersion(), 1.1);

  StartServer(std::nullopt);
  RemoteSettings::FetchConfigs();
  EXPECT_EQ(RemoteSettings::GetLastVersion(), 0) << "a configuration without the key";
}

TEST_F(RemoteSettingsServer, AFailedFetchKeepsWhatWasReceived) {
  StartServer("2.0");
  RemoteSettings::FetchConfigs();
  Server.reset();  // the server goes away
  RemoteSettings::FetchConfigs();
  EXPECT_DOUBLE_EQ(RemoteSettings::GetLastVersion(), 2.0);
}

TEST_F(RemoteSettingsServer, AnOlderAppIsSentToTheMenuByTheUpdateCheck) {
  StartServer("1.5");
  GameClient::InstallApiHooks();
  ApiHooks& hooks = ApiConnect::Instance().Hooks;
  std::vector<std::string> loads;
  hooks.LoadSceneAsynchronous = [&](const std::string& target) { loads.push_back(target); };

  for (const char* version : {"1.5", "1.9"}) {
    hooks.AppVersion = [version] { return std::string(version); };
    ApiConnect::Instance().CheckUpdateAvailable();
  }
  EXPECT_TRUE(loads.empty()) << "1.5 is the published version and 1.9 is newer";
  hooks.AppVersion = [] { return std::string("1.4"); };
  ApiConnect::Instance().CheckUpdateAvailable();
  EXPECT_EQ(loads, std::vector<std::string>{"Menu,Update Available..."});
}

}  // namespace
}  // namespace game
