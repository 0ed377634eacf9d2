// The router in-process, with clocks the test moves: grants over time and the save limit, which a test of
// the real process could only reach by waiting.
#include "server/routes/api_router.h"

#include <gtest/gtest.h>

#include "server/storage/sqlite/sqlite_storage.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/save_documents.h"
#include "tests/server/server_process.h"

namespace server {
namespace {

using testing::SaveDocumentFor;

class ApiRouterTest : public ::testing::Test {
 protected:
  ApiRouterTest() : Records((Folder.Path() / "records.sqlite3").string()), Router(Records, Settings()) {}

  ApiSettings Settings() {
    ApiSettings settings;
    settings.ApiKey = "0123456789abcdef";
    settings.Catalogue = "[]";
    settings.SavesPerSecond = 2;
    settings.SaveBurst = 6;
    settings.UnixSeconds = [this] { return Now; };
    settings.SteadySeconds = [this] { return Steady; };
    return settings;
  }

  HttpResponse Send(const std::string& method, const std::string& route, const std::string& body = "",
                    std::vector<std::pair<std::string, std::string>> headers = {}) {
    HttpRequest request{method, "/api/" + route, std::move(headers), body};
    request.Headers.emplace_back("api-key", "0123456789abcdef");
    if (!Secret.empty()) request.Headers.emplace_back("device-secret", Secret);
    return Router.Handle(request);
  }

  // The first fetch of the device, keeping the secret it issues.
  void Bind(const std::string& device) {
    const auto response = Send("GET", "user/" + device);
    ASSERT_EQ(response.Status, 200);
    for (const auto& [name, value] : response.Headers) {
      if (name == "device-secret") Secret = value;
    }
    ASSERT_FALSE(Secret.empty());
  }

  tierlands::testing::TempFolder Folder;
  SqliteStorage Records;
  int64_t Now = 1'700'000'000 - 1'700'000'000 % 86400 + 3600;  // 01:00 UTC on some day
  double Steady = 50;
  std::string Secret;
  ApiRouter Router;
};

TEST_F(ApiRouterTest, GrantsFollowTheClock) {
  const std::string device = "grant-device";
  Bind(device);
  EXPECT_EQ(Send("GET", "user/" + device + "/hourly-check").Body, "{\"Datas\":null}") << "no record yet";
  ASSERT_EQ(Send("POST", "user/" + device + "/save", SaveDocumentFor(device, "", 200, 6)).Status, 200);

  struct Step {
    int64_t Advance;
    const char* Route;
    const char* Expected;
  };
  const Step steps[] = {
      {0, "/hourly-check", "{\"Datas\":null}"},
      {3599, "/hourly-check", "{\"Datas\":null}"},
      {1, "/hourly-check", "{\"Datas\":2}"},
      {0, "/hourly-check", "{\"Datas\":null}"},
      {0, "/daily-check", "{\"Datas\":6}"},  // the record's DungeonPointsPerDay
      {0, "/daily-check", "{\"Datas\":null}"},
      {22 * 3600 - 1, "/daily-check", "{\"Datas\":null}"},  // 23:59:59 the same UTC day
      {1, "/daily-check", "{\"Datas\":6}"},                 // midnight UTC
      {0, "/hourly-check", "{\"Datas\":24}"},               // 23 hours away: capped at 24
  };
  for (const auto& step : steps) {
    Now += step.Advance;
    EXPECT_EQ(Send("GET", "user/" + device + step.Route).Body, step.Expected) << step.Route << " at " << Now;
  }
}

TEST_F(ApiRouterTest, SavesBeyondTheDeviceLimitAreRefusedUntilItRefills) {
  const std::string device = "limit-device";
  Bind(device);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Send("POST", "user/" + device + "/save", SaveDocumentFor(device, "", i)).Status, 200) << i;
  }
  const auto refused = Send("POST", "user/" + device + "/save", SaveDocumentFor(device, "", 99));
  EXPECT_EQ(refused.Status, 429);
  EXPECT_EQ(refused.Headers, (std::vector<std::pair<std::string, std::string>>{{"Retry-After", "1"}}));
  EXPECT_EQ(Records.LoadDocument(device), SaveDocumentFor(device, "", 5)) << "the refused save stored nothing";
  Steady += 0.5;
  EXPECT_EQ(Send("POST", "user/" + device + "/save", SaveDocumentFor(device, "", 99)).Status, 200);
}

// A player who changes something and changes it back: the unchanged save carries the newest number, so the
// changed one arriving late must not win.
TEST_F(ApiRouterTest, UnchangedSaveWithANewerNumberKeepsALateOlderSaveOut) {
  const std::string device = "order-device";
  Bind(device);
  const std::string first = SaveDocumentFor(device, "", 100);
  const std::string changed = SaveDocumentFor(device, "", 150);
  const auto save = [&](const std::string& body, const char* sequence) {
    return Send("POST", "user/" + device + "/save", body, {{"save-sequence", sequence}}).Body;
  };
  EXPECT_EQ(save(first, "1"), "{\"Saved\":\"stored\"}");
  EXPECT_EQ(save(first, "3"), "{\"Saved\":\"unchanged\"}");
  EXPECT_EQ(save(changed, "2"), "{\"Saved\":\"ignored\"}");
  EXPECT_EQ(Records.LoadDocument(device), first);
}

}  // namespace
}  // namespace server
