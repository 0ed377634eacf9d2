#include "game/net/api_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/support/temp_folder.h"

namespace game {
namespace {

using tierlands::testing::TempFolder;

class ApiConfigTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) { std::ofstream(Data.Path() / name) << text; }

  base::Result<ApiConfig> Load(std::map<std::string, std::string, std::less<>> flags = {}) {
    ApiConfigSources sources;
    sources.Flags = std::move(flags);
    sources.Environment = [this](const char* name) -> const char* {
      const auto found = Environment.find(name);
      return found == Environment.end() ? nullptr : found->second.c_str();
    };
    sources.DataFolder = Data.Path();
    return LoadApiConfig(sources);
  }

  std::string Path(const std::string& name) const { return (Data.Path() / name).string(); }

  TempFolder Data;
  std::map<std::string, std::string> Environment;
};

TEST_F(ApiConfigTest, DefaultsReadTheKeyFileOfTheDataFolder) {
  Write("api-key", "  Abcdefgh12345678\n");
  const auto config = Load();
  ASSERT_TRUE(config) << config.Error().Message;
  const auto& loaded = config.Value();
  EXPECT_EQ(loaded.BaseUrl, "http://127.0.0.1:8080/api/");
  EXPECT_EQ(loaded.ApiKey, "Abcdefgh12345678");
  EXPECT_EQ(loaded.RequestTimeLimit, std::chrono::seconds(10));
  EXPECT_FALSE(loaded.DeviceId);
}

TEST_F(ApiConfigTest, FlagBeatsEnvironmentBeatsConfigFile) {
  Write("flag-key", "FLAGKEY");
  Write("env-key", "ENVKEY");
  Write("file-key", "FILEKEY");
  Write("client.json", R"({"server": "https://file.example/api/", "api-key-file": "file-key",
                           "device-id": "file-device", "request-time-limit": 2.5})");

  auto fromFile = Load();
  ASSERT_TRUE(fromFile) << fromFile.Error().Message;
  EXPECT_EQ(fromFile.Value().BaseUrl, "https://file.example/api/");
  EXPECT_EQ(fromFile.Value().ApiKey, "FILEKEY");  // relative to the data folder
  EXPECT_EQ(fromFile.Value().DeviceId, "file-device");
  EXPECT_EQ(fromFile.Value().RequestTimeLimit, std::chrono::milliseconds(2500));

  Environment = {{"TIERLANDS_SERVER", "https://env.example/api/"},
                 {"TIERLANDS_API_KEY_FILE", Path("env-key")},
                 {"TIERLANDS_DEVICE_ID", "env-device"},
                 {"TIERLANDS_REQUEST_TIME_LIMIT", "3"}};
  auto fromEnvironment = Load();
  ASSERT_TRUE(fromEnvironment) << fromEnvironment.Error().Message;
  EXPECT_EQ(fromEnvironment.Value().BaseUrl, "https://env.example/api/");
  EXPECT_EQ(fromEnvironment.Value().ApiKey, "ENVKEY");
  EXPECT_EQ(fromEnvironment.Value().DeviceId, "env-device");
  EXPECT_EQ(fromEnvironment.Value().RequestTimeLimit, std::chrono::seconds(3));

  auto fromFlags = Load({{"server", "http://[::1]:9000/api/"},
                         {"api-key-file", Path("flag-key")},
                         {"device-id", "flag-device"},
                         {"request-time-limit", "0.25"}});
  ASSERT_TRUE(fromFlags) << fromFlags.Error().Message;
  EXPECT_EQ(fromFlags.Value().BaseUrl, "http://[::1]:9000/api/");
  EXPECT_EQ(fromFlags.Value().ApiKey, "FLAGKEY");
  EXPECT_EQ(fromFlags.Value().DeviceId, "flag-device");
  EXPECT_EQ(fromFlags.Value().RequestTimeLimit, std::chrono::milliseconds(250));
}

struct RefusedCase {
  std::map<std::string, std::string, std::less<>> Flags;
  std::string ClientJson;  // "" for no file
  std::string KeyFileText;
  std::string ErrorNames;  // a piece the error must hold
};

// client.json is the whole client's file: the services' members stand beside the web API's.
TEST_F(ApiConfigTest, TheServicesMembersOfTheFileAreNoStrangers) {
  Write("api-key", "Abcdefgh12345678");
  Write("client.json", R"({"server": "https://file.example/api/", "release-page": "https://example.org/release",
                           "support-email": "help@example.org", "advert-game-id": "1234", "advert-failure": "1"})");
  const auto config = Load();
  ASSERT_TRUE(config) << config.Error().Message;
  EXPECT_EQ(config.Value().BaseUrl, "https://file.example/api/");
}

TEST_F(ApiConfigTest, RefusesUnusableSettingsNamingWhatIsWrong) {
  const RefusedCase cases[] = {
      {{{"server", "http://203.0.113.5:8080/api/"}}, "", "Zq7Secret9", "https://"},
      {{{"server", "http://127.0.0.1.evil.example/api/"}}, "", "Zq7Secret9", "https://"},
      {{{"server", "https://host.example/v1/"}}, "", "Zq7Secret9", "api/"},
      {{{"server", "https://api/"}}, "", "Zq7Secret9", "api/"},
      {{{"server", "https://user:pass@host.example/api/"}}, "", "Zq7Secret9", "password"},
      {{{"server", "https://host.example/api/?x=/api/"}}, "", "Zq7Secret9", "query"},
      {{{"server", "ftp://host.example/api/"}}, "", "Zq7Secret9", "--server"},
      {{{"server", "https:///api/"}}, "", "Zq7Secret9", "host"},
      {{}, "", "", "printable"},
      {{}, "", "two words", "printable"},
      {{{"api-key-file", "/nonexistent/key"}}, "", "Zq7Secret9", "--api-key-file"},
      {{{"api-key-file", ""}}, "", "Zq7Secret9", "empty"},
      {{{"device-id", ""}}, "", "Zq7Secret9", "device id"},
      {{{"request-time-limit", "0"}}, "", "Zq7Secret9", "--request-time-limit"},
      {{{"request-time-limit", "-1"}}, "", "Zq7Secret9", "time limit"},
      {{{"request-time-limit", "ten"}}, "", "Zq7Secret9", "time limit"},
      {{{"request-time-limit", "601"}}, "", "Zq7Secret9", "time limit"},
      {{}, "{not json", "Zq7Secret9", "client.json"},
      {{}, "[]", "Zq7Secret9", "object"},
      {{}, R"({"serer": "https://x/api/"})", "Zq7Secret9", "serer"},
      {{}, R"({"server": true})", "Zq7Secret9", "server"},
      {{}, R"({"server": "http://198.51.100.1/api/"})", "Zq7Secret9", "server in"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(Data.Path() / "client.json");
    if (!c.ClientJson.empty()) Write("client.json", c.ClientJson);
    Write("api-key", c.KeyFileText);
    const auto config = Load(c.Flags);
    ASSERT_FALSE(config) << "accepted: " << c.ClientJson << " " << c.ErrorNames;
    EXPECT_NE(config.Error().Message.find(c.ErrorNames), std::string::npos) << config.Error().Message;
    if (!c.KeyFileText.empty()) {
      EXPECT_EQ(config.Error().Message.find(c.KeyFileText), std::string::npos) << "the key must not be in the error";
    }
  }
}

TEST(IsUsableBaseUrl, AcceptsHttpsAnywhereAndHttpOnThisMachine) {
  for (const char* url : {"https://api.example/api/", "https://api.example:8443/game/api/", "http://127.0.0.1:8080/api/",
                          "http://localhost/api/", "http://[::1]:1/api/"}) {
    const base::Result<> usable = IsUsableBaseUrl(url);
    EXPECT_TRUE(usable) << url << ": " << usable.Error().Message;
  }
}

}  // namespace
}  // namespace game
