// The server's metrics on their own port, in Prometheus' text format: read directly after a few saves of
// each outcome, and through Debian's real Prometheus scraping a running server.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/game/support/service_skip.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/http_client.h"
#include "tests/server/save_documents.h"
#include "tests/server/server_process.h"

namespace server::testing {
namespace {

using tierlands::testing::TempFolder;

// Drives a real server process through a fixed run of six saves, then checks the numbers it
// exposes against what those saves must have caused. MetricsPort takes the port out of the startup
// banner, and ValueOf picks single series out of the scraped text. SaveOneOfEachOutcome feeds both
// the direct scrape and the Prometheus test, so a save added there changes the counts expected in
// both. The remaining tests check the alerting rules and the refusal of bad metrics addresses.
std::filesystem::path SourceRoot() { return std::filesystem::path(TIERLANDS_TEST_FIXTURES).parent_path().parent_path(); }

// The port the server printed for its metrics.
int MetricsPort(const ServerProcess& server) {
  const std::string marker = "metrics on 127.0.0.1:";
  const size_t at = server.Banner().find(marker);
  // stoi stops at the first character that is not a digit, so the banner may go on after the port.
  // 0 means the marker was not printed.
  return at == std::string::npos ? 0 : std::stoi(server.Banner().substr(at + marker.size()));
}

// The value of one series in a text exposition, or -1 when it is not there.
double ValueOf(const std::string& exposition, const std::string& series) {
  // The newline and the space pin both ends of the name, so a longer name that contains this one,
  // or its "# TYPE" line, does not match.
  const size_t at = exposition.find("\n" + series + " ");
  if (at == std::string::npos) return -1;
  // Skips the newline, the name and the space: a two-letter series found at 10 has its value at 10
  // + 2 + 2 = 14.
  return std::stod(exposition.substr(at + series.size() + 2));
}

// A device of the game saving through one connection.
struct Player {
  // Callers fill the first three fields by position. HttpClient cannot be copied, so it has to be
  // given as a temporary, which is built in place here.
  HttpClient Http;
  std::string Key;
  std::string Device;
  // Derived from the device, so the fetch presents the same secret as the saves before it.
  std::string Secret() const { return "secret-of-" + Device + "-made-by-the-game"; }
  HttpAnswer Save(const std::string& body, int64_t sequence) {
    return Http.Send("POST", "/api/user/" + Device + "/save",
                     {{"api-key", Key}, {"device-secret", Secret()}, {"save-sequence", std::to_string(sequence)}}, body);
  }
  HttpAnswer Fetch() { return Http.Send("GET", "/api/user/" + Device, {{"api-key", Key}, {"device-secret", Secret()}}); }
};

// Three saves stored, one unchanged, one older, one refused.
void SaveOneOfEachOutcome(Player& player) {
  ASSERT_EQ(player.Save(SaveDocumentFor(player.Device, "", 1), 1).Body, "{\"Saved\":\"stored\"}");
  ASSERT_EQ(player.Save(SaveDocumentFor(player.Device, "", 2), 2).Body, "{\"Saved\":\"stored\"}");
  // The same document under a newer number: the content decides that it is unchanged.
  ASSERT_EQ(player.Save(SaveDocumentFor(player.Device, "", 2), 3).Body, "{\"Saved\":\"unchanged\"}");
  // Sequence 2 is behind the 3 already seen, so the save is ignored although its content is new.
  // The metrics call this outcome "older".
  ASSERT_EQ(player.Save(SaveDocumentFor(player.Device, "", 9), 2).Body, "{\"Saved\":\"ignored\"}");
  ASSERT_EQ(player.Save("{\"Crowns\":", 4).Status, 400);
  ASSERT_EQ(player.Save(SaveDocumentFor(player.Device, "", 5), 5).Body, "{\"Saved\":\"stored\"}");
}

TEST(ServerMetrics, CountSavesRequestsAndTheStorageOnTheirOwnPortOnly) {
  TempFolder data;
  ServerProcess server(data.Path(), {"--metrics-listen", "127.0.0.1:0"});
  const int port = MetricsPort(server);
  ASSERT_NE(port, 0) << server.Banner();
  Player player{HttpClient(server.Port()), server.ApiKey(), "device-metrics1"};
  SaveOneOfEachOutcome(player);
  player.Http.Send("GET", "/api/items", {{"api-key", player.Key}});
  // The record the last save stored, from the record cache.
  ASSERT_EQ(player.Fetch().Status, 200);

  // A connection of its own to the metrics port. The player's stays open meanwhile, which is the
  // one open connection expected below.
  const auto scraped = HttpClient(port).Send("GET", "/metrics");
  ASSERT_EQ(scraped.Status, 200);
  const std::string& text = scraped.Body;
  struct Expected {
    const char* Series;
    double Value;
  };
  // Of the six saves, the three stored, the unchanged and the ignored one are answered 200, which
  // makes 5; the cut-off JSON is the single 400. The duration histogram counts both kinds, so 6.
  const Expected counted[] = {
      {"tierlands_saves_total{outcome=\"stored\"}", 3},
      {"tierlands_saves_total{outcome=\"unchanged\"}", 1},
      {"tierlands_saves_total{outcome=\"older\"}", 1},
      {"tierlands_saves_total{outcome=\"refused\"}", 1},
      {"tierlands_saves_total{outcome=\"failed\"}", 0},
      {"tierlands_http_requests_total{route=\"user/{device}/save\",status=\"200\"}", 5},
      {"tierlands_http_requests_total{route=\"user/{device}/save\",status=\"400\"}", 1},
      {"tierlands_http_requests_total{route=\"items\",status=\"200\"}", 1},
      {"tierlands_http_request_duration_seconds_count{route=\"user/{device}/save\"}", 6},
      {"tierlands_first_contact_refusals_total", 0},
      {"tierlands_http_open_connections", 1},
      {"tierlands_storage_queue_tasks", 0},
  };
  // A missing series reads as -1, so even the rows that expect 0 fail when their series is not
  // exposed.
  for (const auto& c : counted) EXPECT_EQ(ValueOf(text, c.Series), c.Value) << c.Series << " in\n" << text;
  // Every commit carries at least one write (two may share one: the unchanged save's sequence number is
  // stored a moment after its answer), and the stored and the ignored saves each were one.
  const double commits = ValueOf(text, "tierlands_storage_commit_writes_count");
  EXPECT_GE(commits, 3);
  // Three stored saves and the ignored one make at least 4 writes, even if they took only 3
  // commits; with 5 commits the sum must reach 5.
  EXPECT_GE(ValueOf(text, "tierlands_storage_commit_writes_sum"), std::max(commits, 4.0));
  EXPECT_GT(ValueOf(text, "tierlands_sqlite_log_bytes"), 0);
  EXPECT_GE(ValueOf(text, "tierlands_record_cache_hits_total"), 1) << "the fetch";
  EXPECT_NE(text.find("# TYPE tierlands_http_request_duration_seconds histogram"), std::string::npos);

  EXPECT_EQ(player.Http.Send("GET", "/metrics").Status, 404) << "never on the players' port";

  // Every series the alerting rules of deploy/ watch is one the server exposes: a misspelt one never fires.
  std::ifstream rules(SourceRoot() / "deploy/prometheus_alerts.yml");
  // With parentheses instead of braces this line would declare a function.
  const std::string ruleText{std::istreambuf_iterator<char>(rules), std::istreambuf_iterator<char>()};
  int watched = 0;
  const size_t rulesBegin = ruleText.find("\ngroups:");  // past the comments
  for (size_t at = ruleText.find("tierlands_", rulesBegin); at != std::string::npos;
       at = ruleText.find("tierlands_", at + 1)) {
    // The name ends at the first character other than a lower-case letter or underscore, so
    // "tierlands_saves_total{outcome" gives "tierlands_saves_total". At the end of the text substr
    // cuts the count to what is left.
    std::string name = ruleText.substr(at, ruleText.find_first_not_of("abcdefghijklmnopqrstuvwxyz_", at) - at);
    // A histogram's TYPE line carries the base name, while rules query its _bucket series.
    if (name.ends_with("_bucket")) name.resize(name.size() - std::string_view("_bucket").size());
    EXPECT_NE(text.find("# TYPE " + name + " "), std::string::npos) << "the rules watch " << name;
    ++watched;
  }
  // Keeps the loop from passing without checking anything: an unreadable rules file gives an empty
  // text and a count of 0.
  EXPECT_GE(watched, 6);
}

TEST(ServerMetrics, TheAlertingRulesOfDeployAreValid) {
  if (std::system("command -v promtool >/dev/null") != 0) {
    TIERLANDS_SKIP_WITHOUT_SERVICE("promtool is missing (Debian: prometheus)");
  }
  const std::string command = "promtool check rules '" + (SourceRoot() / "deploy/prometheus_alerts.yml").string() + "'";
  // promtool's output is dropped, so a failure prints the command to run by hand.
  EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

TEST(ServerMetrics, TheMetricsPortIsRefusedWhereItWouldBeThePublicOne) {
  TempFolder data;
  const auto run = RunServerProgram({"--data-dir", data.Path().string(), "--listen", "127.0.0.1:8765",
                                     "--metrics-listen", "127.0.0.1:8765"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Err.find("must not be the port of --listen"), std::string::npos) << run.Err;
  // A bare port without a host is refused as well, with the same exit code.
  const auto bad = RunServerProgram({"--data-dir", data.Path().string(), "--metrics-listen", "9464"});
  EXPECT_EQ(bad.ExitCode, 2);
  EXPECT_NE(bad.Err.find("--metrics-listen must be HOST:PORT"), std::string::npos) << bad.Err;
}

// Debian's Prometheus, scraping one target every 200 ms, in a folder of its own; stopped at the end.
class Prometheus {
 public:
  Prometheus(const TempFolder& folder, int target) : Port(FreePort()) {
    const auto config = folder.Write("prometheus.yml", "global:\n  scrape_interval: 200ms\n"
                                                       "scrape_configs:\n  - job_name: tierlands\n"
                                                       "    static_configs:\n      - targets: ['127.0.0.1:" +
                                                           std::to_string(target) + "']\n");
    Log = folder / "prometheus.log";
    std::vector<std::string> words{"/usr/bin/prometheus", "--config.file=" + config.string(),
                                   "--storage.tsdb.path=" + (folder / "tsdb").string(),
                                   "--web.listen-address=127.0.0.1:" + std::to_string(Port)};
    // The pointers lead into the strings of words, so the list must be complete before this loop
    // and outlive execv.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    Pid = fork();
    if (Pid == 0) {
      std::freopen(Log.c_str(), "w", stdout);
      // Append mode, so that opening the log a second time does not empty it.
      std::freopen(Log.c_str(), "a", stderr);
      execv(argv[0], argv.data());
      // Reached only if execv fails. _exit ends the child without running the test program's exit
      // handlers or flushing its copied buffers.
      _exit(127);
    }
  }
  ~Prometheus() {
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
  }

  // Whether it answers that it is ready, within 30 s.
  bool Ready() {
    for (int wait = 0; wait < 300; ++wait) {
      // Notices a process that has already ended, such as one whose execv failed, instead of
      // waiting out the 30 s.
      if (waitpid(Pid, nullptr, WNOHANG) == Pid) return false;
      // While nothing listens yet the connection fails and Status is 0, so the loop tries again
      // with a new client.
      if (HttpClient(Port).Send("GET", "/-/ready").Status == 200) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // The value of an instant query's first series, or none while there is none.
  std::optional<std::string> Query(const std::string& escapedQuery) {
    // The query goes into the request target as it is, so the caller must percent-encode it.
    const auto answer = HttpClient(Port).Send("GET", "/api/v1/query?query=" + escapedQuery);
    rapidjson::Document json;
    json.Parse(answer.Body.c_str());
    // A failed connection leaves an empty body, which is a parse error and so counts as no value
    // yet.
    if (json.HasParseError() || !json.IsObject() || !json.HasMember("data")) return std::nullopt;
    const auto& result = json["data"]["result"];
    if (!result.IsArray() || result.Empty()) return std::nullopt;
    // Prometheus gives a sample as a pair of time and value, with the value as a string; hence
    // callers compare with "3" and not 3.
    return std::string(result[0]["value"][1].GetString());
  }

  std::filesystem::path Log;

 private:
  int Port;
  pid_t Pid = -1;
};

TEST(ServerMetrics, PrometheusScrapesARunningServerAndReadsItsCountersBack) {
  if (!std::filesystem::exists("/usr/bin/prometheus")) {
    TIERLANDS_SKIP_WITHOUT_SERVICE("Prometheus not tested: /usr/bin/prometheus is missing (Debian: prometheus)");
  }
  TempFolder data;
  TempFolder scraper;
  ServerProcess server(data.Path(), {"--metrics-listen", "127.0.0.1:0"});
  // Declared after the server and the folder, so it is destroyed, and Prometheus stopped, before
  // either of them.
  Prometheus prometheus(scraper, MetricsPort(server));
  if (!prometheus.Ready()) {
    TIERLANDS_SKIP_WITHOUT_SERVICE("Prometheus did not start; see " + prometheus.Log.string());
  }
  Player player{HttpClient(server.Port()), server.ApiKey(), "device-metrics2"};
  SaveOneOfEachOutcome(player);

  // tierlands_saves_total{outcome="stored"}, once a scrape after the saves has landed.
  const std::string stored = "tierlands_saves_total%7Boutcome%3D%22stored%22%7D";
  std::optional<std::string> value;
  // An empty optional differs from "3" too, so the loop goes on both before the first scrape and
  // after one that came between the saves.
  for (int wait = 0; wait < 300 && value != "3"; ++wait) {
    value = prometheus.Query(stored);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(value.value_or("none"), "3") << "Prometheus' log: " << prometheus.Log;
  // Prometheus itself records up for each target, 1 when the last scrape succeeded; the job label
  // is the job_name of the config.
  EXPECT_EQ(prometheus.Query("up%7Bjob%3D%22tierlands%22%7D").value_or("none"), "1");
}

}  // namespace
}  // namespace server::testing
