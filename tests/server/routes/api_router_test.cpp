// The router in-process, with clocks the test moves: grants over time and the save limit, which a test of
// the real process could only reach by waiting.
#include "server/routes/api_router.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "server/http/api_answers.h"
#include "server/storage/cached_storage.h"
#include "server/storage/sqlite/sqlite_connection.h"
#include "server/storage/sqlite/sqlite_storage.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/routes/answer_as_served.h"
#include "tests/server/save_documents.h"
#include "tests/server/server_process.h"

namespace server {
namespace {

using testing::SaveDocumentFor;

class ApiRouterTest : public ::testing::Test {
 protected:
  ApiRouterTest() : Records((Folder.Path() / "records.sqlite3").string()), Router(Cached, Settings(), &Cache) {}

  ApiSettings Settings() {
    ApiSettings settings;
    settings.ApiKey = "0123456789abcdef";
    settings.Catalogue = "[]";
    settings.SavesPerSecond = 2;
    settings.SaveBurst = 6;
    settings.UnixSeconds = [this] { return Now; };
    settings.SteadySeconds = [this] { return Steady; };
    settings.FirstContacts = {3, 5};
    settings.LargeRecords = {4 << 10, 1 << 20, 3 << 19};  // 4 KiB free; 1 MiB an hour a network, 1.5 in all
    return settings;
  }

  HttpResponse Send(const std::string& method, const std::string& route, const std::string& body = "",
                    std::vector<std::pair<std::string, std::string>> headers = {}) {
    HttpRequest request{method, "/api/" + route, std::move(headers), body, Network};
    request.Headers.emplace_back("api-key", "0123456789abcdef");
    if (!Secret.empty()) request.Headers.emplace_back("device-secret", Secret);
    return AsSent(Router.Handle(request));
  }

  // The body as it goes out: a ready answer from the record cache in place of the body.
  static HttpResponse AsSent(HttpResponse response) {
    if (!response.SharedBody.empty()) response.Body = response.SharedBody;
    return response;
  }

  // What a network thread answers without a storage thread (a save handed to the writer waited for); none
  // when the request goes on to the storage executor.
  std::optional<HttpResponse> Quick(const std::string& method, const std::string& target, const std::string& body = "",
                                   std::vector<std::pair<std::string, std::string>> headers = {}) {
    HttpRequest request{method, target, std::move(headers), body, Network};
    request.Headers.emplace_back("api-key", "0123456789abcdef");
    if (!Secret.empty()) request.Headers.emplace_back("device-secret", Secret);
    auto response = testing::NetworkThreadAnswer(Router, request);
    return response ? std::optional(AsSent(std::move(*response))) : std::nullopt;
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
  RecordCache Cache{1 << 20};  // the storage tells it of outside changes: it outlives the storage
  SqliteStorage Records;
  CachedStorage Cached{Records, Cache};  // as the server runs it
  int64_t Now = 1'700'000'000 - 1'700'000'000 % 86400 + 3600;  // 01:00 UTC on some day
  double Steady = 50;
  std::string Secret;
  std::string Network = "192.0.2.1";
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

// The client makes its secret and sends it from the first request on: the first secret seen binds, so the
// retry of a request whose answer was lost gets in, and a second secret does not.
TEST_F(ApiRouterTest, TheFirstClientSecretSeenBindsTheDeviceAndItsRetriesGetIn) {
  const std::string device = "own-secret-device";
  Secret = std::string(40, 'k');
  const auto first = Send("GET", "user/" + device);
  EXPECT_EQ(first.Status, 200);
  EXPECT_EQ(first.Body, "{\"Datas\":null}");
  EXPECT_TRUE(first.Headers.empty()) << "no server-made secret when the client sent its own";
  EXPECT_EQ(Send("GET", "user/" + device).Status, 200) << "the retry after a lost answer";
  EXPECT_EQ(Send("POST", "user/" + device + "/save", SaveDocumentFor(device)).Status, 200);

  Secret = std::string(40, 'z');
  EXPECT_EQ(Send("GET", "user/" + device).Status, 403) << "another secret once bound";
  Secret = "";
  EXPECT_EQ(Send("GET", "user/" + device).Status, 403);

  struct Malformed {
    const char* What;
    std::string Value;
  };
  const Malformed malformed[] = {{"too short", std::string(31, 'a')}, {"too long", std::string(129, 'a')},
                                 {"a character outside the set", std::string(31, 'a') + "+"}};
  for (const auto& bad : malformed) {
    Secret = bad.Value;
    EXPECT_EQ(Send("GET", "user/unbound-device-" + std::to_string(bad.Value.size())).Status, 400) << bad.What;
  }
}

TEST_F(ApiRouterTest, FirstContactsAreLimitedPerNetworkAndInTotal) {
  Secret = std::string(32, 's');
  const auto first = [&](int n) { return Send("GET", "user/new-device-" + std::to_string(n)); };
  for (int n = 0; n < 3; ++n) EXPECT_EQ(first(n).Status, 200) << n;
  const auto refused = first(3);
  EXPECT_EQ(refused.Status, 429);
  EXPECT_EQ(refused.Headers, (std::vector<std::pair<std::string, std::string>>{{"Retry-After", "20"}}))
      << "3 a minute: one more in 20 s";
  EXPECT_EQ(Send("POST", "user/new-device-3/save", SaveDocumentFor("new-device-3")).Status, 429)
      << "a save makes a record too";
  EXPECT_FALSE(Records.LoadDocument("new-device-3"));
  EXPECT_EQ(Send("GET", "user/new-device-0").Status, 200) << "a bound device is no first contact";

  Network = "198.51.100.7";
  EXPECT_EQ(first(10).Status, 200);
  EXPECT_EQ(first(11).Status, 200);
  const auto total = first(12);
  EXPECT_EQ(total.Status, 429) << "5 a minute in all";
  EXPECT_EQ(total.Headers, (std::vector<std::pair<std::string, std::string>>{{"Retry-After", "12"}}));

  Steady += 60;
  EXPECT_EQ(first(12).Status, 200) << "refilled after a minute";
}

TEST_F(ApiRouterTest, WhatRecordsStorePastTheFreeSizeIsBudgetedPerNetworkAndInTotal) {
  const auto save = [&](const std::string& device, const std::string& body) {
    Bind(device);
    return Send("POST", "user/" + device + "/save", body);
  };
  // About 600 KiB stored each: two pass one network's 1 MiB, three the 1.5 MiB in all.
  const auto large = [](const std::string& device) { return testing::PoorlyPackingSaveFor(device, 800 << 10); };
  // Until an empty budget of `bytesPerHour` holds what the body stores past the 4 KiB.
  const auto secondsFor = [](const std::string& body, double bytesPerHour) {
    const double past = static_cast<double>(StoredDocument::Of(body).Bytes.size()) - (4 << 10);
    return std::to_string(static_cast<int>(std::ceil(past * 3600 / bytesPerHour)));
  };
  const std::string first = large("large-a1");
  EXPECT_EQ(save("large-a1", first).Status, 200);

  const std::string second = large("large-a2");
  const auto refused = save("large-a2", second);
  EXPECT_EQ(refused.Status, 429);
  EXPECT_EQ(refused.Body, ErrorBody("too many large records from this network this hour, try again later"));
  EXPECT_EQ(refused.Headers, (std::vector<std::pair<std::string, std::string>>{{"Retry-After", secondsFor(second, 1 << 20)}}));
  EXPECT_FALSE(Records.LoadDocument("large-a2")) << "nothing stored";
  EXPECT_EQ(Send("POST", "user/large-a2/save", SaveDocumentFor("large-a2")).Status, 200)
      << "a player's record is free, whatever the network stored";
  EXPECT_EQ(Records.LoadDocument("large-a1"), first);

  Network = "198.51.100.7";
  EXPECT_EQ(save("large-b1", large("large-b1")).Status, 200) << "another network's budget";
  Network = "203.0.113.9";
  const std::string third = large("large-c1");
  const auto total = save("large-c1", third);
  EXPECT_EQ(total.Status, 429);
  EXPECT_EQ(total.Body, ErrorBody("too many large records this hour, try again later"));
  EXPECT_EQ(total.Headers, (std::vector<std::pair<std::string, std::string>>{{"Retry-After", secondsFor(third, 3 << 19)}}));

  Steady += 3600;
  EXPECT_EQ(Send("POST", "user/large-c1/save", third).Status, 200) << "refilled after an hour";
}

// The network thread answers what needs no storage and hands on the rest untouched: the readiness ping and
// every device route, first contacts included, whose limit is taken only where the request then runs.
TEST_F(ApiRouterTest, TheNetworkThreadLeavesStorageAndFirstContactsToTheExecutor) {
  for (const char* target : {"/healthz", "/api/items", "/api/config", "/api/check-name/ab", "/api/user/bad"}) {
    EXPECT_TRUE(Quick("GET", target)) << target;
  }
  EXPECT_EQ(Quick("POST", "/readyz")->Status, 405);
  Secret = std::string(32, 's');
  for (int n = 0; n < 10; ++n) {
    EXPECT_FALSE(Quick("GET", "/api/user/new-device-" + std::to_string(n))) << n;
  }
  EXPECT_FALSE(Quick("GET", "/readyz"));
  EXPECT_FALSE(Quick("GET", "/api/check-name/Someone"));
  EXPECT_FALSE(Records.DeviceSecretHash("new-device-0")) << "nothing bound on the network thread";
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(Send("GET", "user/new-device-" + std::to_string(n)).Status, 200) << n << ": no token was spent";
  }
  EXPECT_EQ(Send("GET", "user/new-device-3").Status, 429);
  EXPECT_FALSE(Records.DeviceSecretHash("new-device-3")) << "a limited first contact binds nothing";
  EXPECT_EQ(Router.Handle({"GET", "/readyz", {}, "", Network}).Body, "{\"Status\":\"ready\"}");
}

// Once a fetch, an unchanged save or a stored save has the record, the network thread answers the device's
// next fetches from memory; a write of another connection sends them back to the storage. The device's
// saves then go from the network thread to the writer, which answers them once the database has said
// whether the record kept is still the one stored.
TEST_F(ApiRouterTest, FetchesAreAnsweredFromMemoryUntilTheRecordChanges) {
  const std::string device = "cached-device";
  const std::string route = "/api/user/" + device;
  const std::string first = SaveDocumentFor(device, "", 100);
  Bind(device);
  EXPECT_FALSE(Quick("GET", route)) << "nothing read yet";
  ASSERT_EQ(Send("POST", "user/" + device + "/save", first, {{"save-sequence", "1"}}).Body, "{\"Saved\":\"stored\"}");

  EXPECT_EQ(Quick("GET", route)->Body, DatasText(first)) << "the stored save is kept";
  EXPECT_EQ(Quick("POST", route + "/save", first, {{"save-sequence", "3"}})->Body, "{\"Saved\":\"unchanged\"}")
      << "the writer's word on the version";
  EXPECT_EQ(Send("POST", "user/" + device + "/save", first, {{"save-sequence", "3"}}).Body,
            "{\"Saved\":\"unchanged\"}");
  EXPECT_EQ(Quick("GET", route)->Body, DatasText(first)) << "an unchanged save keeps the record";
  EXPECT_EQ(Send("POST", "user/" + device + "/save", SaveDocumentFor(device, "", 150), {{"save-sequence", "2"}}).Body,
            "{\"Saved\":\"ignored\"}")
      << "the unchanged save's number was stored";
  EXPECT_FALSE(Quick("GET", route)) << "an ignored save keeps nothing";
  ASSERT_EQ(Send("GET", "user/" + device).Status, 200);
  EXPECT_EQ(Quick("GET", route)->Body, DatasText(first)) << "a fetch read it again";
  EXPECT_EQ(Quick("POST", route + "/save", SaveDocumentFor(device, "", 101))->Body, "{\"Saved\":\"stored\"}")
      << "a changed save";
  EXPECT_EQ(Quick("GET", route)->Body, DatasText(SaveDocumentFor(device, "", 101))) << "it keeps what it stored";
  const std::string secret = Secret;
  Secret = std::string(32, 'w');
  EXPECT_FALSE(Quick("GET", route)) << "a wrong secret is the storage path's to refuse";
  EXPECT_EQ(Send("GET", "user/" + device).Status, 403);
  Secret = secret;

  const std::string second = SaveDocumentFor(device, "", 200);
  ASSERT_EQ(Send("POST", "user/" + device + "/save", second, {{"save-sequence", "4"}}).Body, "{\"Saved\":\"stored\"}");
  ASSERT_EQ(Quick("GET", route)->Body, DatasText(second));

  // An operator's restore, from a process of its own on the same file.
  const std::string restored = SaveDocumentFor(device, "", 300);
  SqliteStorage((Folder.Path() / "records.sqlite3").string()).RestoreDocument({device, StoredDocument::Of(restored), std::nullopt, "", 4, Now});
  for (int wait = 0; wait < 500 && Quick("GET", route); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(Quick("GET", route)) << "the outside write was seen";
  EXPECT_EQ(Send("GET", "user/" + device).Body, DatasText(restored));
}

// A save of a device the cache knows is decided on the network thread and answered by the writer, with the
// refusals and limits a storage thread gives; an unchanged body whose record was written behind the cache's
// back (as through another server) is no longer unchanged there either, and is stored whole.
TEST_F(ApiRouterTest, SavesTheCacheCanDecideGoStraightToTheWriter) {
  const std::string device = "queued-device";
  const std::string route = "/api/user/" + device + "/save";
  const std::string x = SaveDocumentFor(device, "", 100);
  const std::string y = SaveDocumentFor(device, "", 200);
  Bind(device);
  ASSERT_EQ(Send("POST", "user/" + device + "/save", x, {{"save-sequence", "1"}}).Body, "{\"Saved\":\"stored\"}");
  EXPECT_EQ(Quick("POST", route, x)->Body, "{\"Saved\":\"unchanged\"}") << "without a number: the version read";
  ASSERT_TRUE(Records.WriteDocument({device, StoredDocument::Of(y), 2, "", 4, Now})) << "the cache still holds x";

  const struct {
    const std::string& Body;
    const char* Sequence;
    int Status;
    const char* Answer;  // the start of the answer's body
  } steps[] = {
      {x, "x3", 400, "{\"Error\":\"save-sequence"},
      {SaveDocumentFor("another-device"), "3", 400, "{\"Error\":\"DeviceUniqueIdentifier"},
      {x, "3", 200, "{\"Saved\":\"stored\"}"},  // x is not what is stored any more
      {x, "4", 200, "{\"Saved\":\"unchanged\"}"},
      {y, "5", 200, "{\"Saved\":\"stored\"}"},
      {y, "6", 429, "{\"Error\":\"too many saves"},  // the seventh save at one moment, the first two included
  };
  for (const auto& step : steps) {
    const auto answer = Quick("POST", route, step.Body, {{"save-sequence", step.Sequence}});
    ASSERT_TRUE(answer) << step.Sequence;
    EXPECT_EQ(answer->Status, step.Status) << step.Sequence;
    EXPECT_TRUE(answer->Body.starts_with(step.Answer)) << step.Sequence << ": " << answer->Body;
  }
  Steady += 10;
  EXPECT_EQ(Quick("POST", route, y, {{"save-sequence", "4"}})->Body, "{\"Saved\":\"unchanged\"}")
      << "an older number of the stored record";
  EXPECT_EQ(Quick("POST", route, x, {{"save-sequence", "2"}})->Body, "{\"Saved\":\"ignored\"}");
  EXPECT_FALSE(Quick("GET", "/api/user/" + device)) << "an ignored save keeps nothing";
  EXPECT_FALSE(Records.WriteDocument({device, StoredDocument::Of(x), 5, "", 4, Now})) << "5 is stored";
  EXPECT_EQ(Records.LoadDocument(device), y);
}

// A storage failure is a 503 counted against the route it failed on, so a save that fails counts as a failed
// save (the metrics' outcome "failed", which the alerts watch), on a storage thread as through the writer.
TEST_F(ApiRouterTest, AStorageFailureIsAnsweredUnderItsRoute) {
  const std::string device = "damaged-device";
  Bind(device);
  ASSERT_EQ(Send("POST", "user/" + device + "/save", SaveDocumentFor(device, "", 100)).Status, 200);
  SqliteConnection((Folder.Path() / "records.sqlite3").string(), true)
      .Execute("UPDATE records SET document = x'28b52ffd00' WHERE device = 'damaged-device'");
  for (int wait = 0; wait < 500 && Quick("GET", "/api/user/" + device); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const auto fetch = Send("GET", "user/" + device);
  EXPECT_EQ(fetch.Status, 503);
  EXPECT_EQ(fetch.Route, "user/{device}");
  const auto save = Send("POST", "user/" + device + "/save", SaveDocumentFor(device, "", 200));
  EXPECT_EQ(save.Status, 503) << "the unchanged check reads the damaged record";
  EXPECT_EQ(save.Route, "user/{device}/save");
}

TEST_F(ApiRouterTest, HeadAnswersLikeGetOnlyWhereNothingIsWritten) {
  EXPECT_EQ(Send("HEAD", "items").Status, 200);
  EXPECT_EQ(Send("HEAD", "check-internet").Body, "true") << "the HTTP layer drops the body";
  const auto grant = Send("HEAD", "user/head-device/daily-check");
  EXPECT_EQ(grant.Status, 405) << "a grant is claimed only by a GET that reads its answer";
}

}  // namespace
}  // namespace server
