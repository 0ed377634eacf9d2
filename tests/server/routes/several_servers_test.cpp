// Two servers on one PostgreSQL database, in this process, so that a test can hold back what one of them
// hears of the other's writes, as a slow network would: a save answered through either is stored, whatever
// the servers' record caches still hold.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "server/http/api_answers.h"
#include "server/routes/api_router.h"
#include "server/storage/cached_storage.h"
#include "server/storage/postgresql/postgres_storage.h"
#include "tests/game/support/service_skip.h"
#include "tests/server/postgres_cluster.h"
#include "tests/server/routes/answer_as_served.h"
#include "tests/server/save_documents.h"

namespace server {
namespace {

using testing::PostgresCluster;
using testing::SaveDocumentFor;

constexpr const char* ApiKey = "0123456789abcdef";
const std::string Secret(40, 's');
const std::string Stored = "{\"Saved\":\"stored\"}";

// One server as main.cpp puts it together: its storage, its record cache and its router, answering as its
// network threads do (a save its cache can decide goes to the writer without a storage thread).
class ServerInProcess {
 public:
  explicit ServerInProcess(const std::string& url)
      : Records(url, 8), Cached(Records, Cache), Router(Cached, Settings(), &Cache) {}

  HttpResponse Send(const std::string& method, const std::string& route, const std::string& body = "",
                    std::optional<int64_t> sequence = std::nullopt) {
    HttpRequest request{method, "/api/user/" + route, {{"api-key", ApiKey}, {"device-secret", Secret}}, body,
                        "192.0.2.1"};
    if (sequence) request.Headers.emplace_back("save-sequence", std::to_string(*sequence));
    auto response = testing::AnswerAsServed(Router, request);
    if (!response.SharedBody.empty()) response.Body = response.SharedBody;  // a ready answer, as sent
    return response;
  }

  // Whether the cache keeps what it is given, as it does once the listener listens; waits up to 5 seconds.
  bool Listening() {
    for (int wait = 0; wait < 500; ++wait) {
      Cache.Fill("device-probe", Cache.Ticket("device-probe"), "hash", std::nullopt);
      if (Cache.Find("device-probe")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // What a fetch of the device shows once `expected` reached this server, or what it shows after 5 seconds.
  std::string FetchUntilItShows(const std::string& device, const std::string& expected) {
    std::string body;
    for (int wait = 0; wait < 500 && (body = Send("GET", device).Body) != DatasText(expected); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return body;
  }

  PostgresChangeListener& Listener() { return *Records.ChangeListener(); }

 private:
  static ApiSettings Settings() {
    ApiSettings settings;
    settings.ApiKey = ApiKey;
    settings.Catalogue = "[]";
    return settings;
  }

  RecordCache Cache{1 << 20};  // the storage tells it of changes: it outlives the storage
  PostgresStorage Records;
  CachedStorage Cached;
  ApiRouter Router;
};

// Through A, X is saved and kept in A's cache; through B, Y; A has not heard of Y yet when the device saves
// X again through it. X is no longer what is stored, so it is stored again, and B shows it.
TEST(SeveralServers, ASaveOfWhatAnotherServerOverwroteIsStoredThoughTheCacheHasNotHeard) {
  auto* cluster = PostgresCluster::Shared();
  if (!cluster) TIERLANDS_SKIP_WITHOUT_SERVICE("PostgreSQL not tested: " + PostgresCluster::WhyUnavailable());
  const std::string url = cluster->NewDatabase();
  ServerInProcess a(url);
  ServerInProcess b(url);
  ASSERT_TRUE(a.Listening() && b.Listening());

  const struct {
    const char* Device;
    std::optional<int64_t> First, Second, Again;
  } cases[] = {
      {"device-numbered", 1, 2, 3},
      {"device-unnumbered", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& test : cases) {
    const std::string device = test.Device;
    const std::string x = SaveDocumentFor(device, "", 100);
    const std::string y = SaveDocumentFor(device, "", 200);
    const auto shown = [&](const std::string& answer) {
      return answer == DatasText(x) ? "X" : answer == DatasText(y) ? "Y" : answer;
    };
    ASSERT_EQ(a.Send("POST", device + "/save", x, test.First).Body, Stored) << device;
    ASSERT_EQ(shown(a.Send("GET", device).Body), "X") << device;

    a.Listener().Hold();
    ASSERT_EQ(b.Send("POST", device + "/save", y, test.Second).Body, Stored) << device;
    EXPECT_EQ(shown(a.Send("GET", device).Body), "X") << device << ": A's cache has not heard of Y";
    EXPECT_EQ(a.Send("POST", device + "/save", x, test.Again).Body, Stored) << device << ": X is not what is stored";
    EXPECT_EQ(shown(a.Send("GET", device).Body), "X") << device << ": the server that stored it shows it at once";
    a.Listener().Release();

    EXPECT_EQ(shown(b.FetchUntilItShows(device, x)), "X") << device;
    EXPECT_EQ(shown(a.Send("GET", device).Body), "X") << device << ": what A heard late changes nothing";
  }
}

}  // namespace
}  // namespace server
