// The real tierlands-server process on a loopback port: every route and answer form, the refusals, device
// binding, concurrency, operator commands, start failures, shutdown, a stalled database and durability under
// kill -9.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "game/records/save_document.h"
#include "server/storage/postgresql/postgres_connection.h"
#include "server/storage/sqlite/sqlite_storage.h"
#include "tests/game/support/service_skip.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/http_client.h"
#include "tests/server/postgres_cluster.h"
#include "tests/server/save_documents.h"
#include "tests/server/server_process.h"

namespace server::testing {
namespace {

// The stream is a temporary, destroyed at the end of the statement, so the text is flushed and the
// file closed before this returns and a program started next reads all of it. An existing file is
// truncated first, and binary mode keeps line ends as given.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The "Datas" member of an envelope as the client reads it: the string's content, or "null".
std::string DatasOf(const std::string& body) {
  rapidjson::Document envelope;
  envelope.Parse(body.c_str(), body.size());
  // An error answer such as {"Error":"..."} has no "Datas" and ends here, so a comparison with an
  // expected document fails with a readable text instead of reading a member that is not there.
  if (envelope.HasParseError() || !envelope.IsObject() || !envelope.HasMember("Datas")) return "<not an envelope>";
  const auto& datas = envelope["Datas"];
  if (datas.IsNull()) return "null";
  // The length is passed along because a JSON string may hold an escaped zero character, at which
  // a plain C string would end early.
  if (datas.IsString()) return {datas.GetString(), datas.GetStringLength()};
  if (datas.IsInt()) return std::to_string(datas.GetInt());
  return "<other>";
}

// One game client: its device, its connection, and the device secret once it has one.
class Client {
 public:
  // Nothing is sent for the device here. Secret starts empty, so the client counts as one that has
  // never been bound until Fetch receives a secret or a test assigns one.
  Client(int port, std::string key, std::string device) : Http(port), Key(std::move(key)), Device(std::move(device)) {}

  // The route is relative to /api/, so "user/x" asks for /api/user/x. Unlike Fetch, this never
  // stores a device-secret from the answer, so a test can look at the header without changing the
  // client.
  HttpAnswer Get(const std::string& route) { return Http.Send("GET", "/api/" + route, Headers()); }
  HttpAnswer Fetch() {
    auto answer = Get("user/" + Device);
    // The header comes only with the answer that issues a secret. An answer without it, a later
    // fetch or a refusal, must leave the held secret alone, or the client's next request would go
    // out without one.
    if (!answer.Header("device-secret").empty()) Secret = answer.Header("device-secret");
    return answer;
  }
  // Without a sequence no save-sequence header is sent at all, which is a different request from
  // one with sequence 0. The body goes out as given, so tests can send broken documents through
  // here too.
  HttpAnswer Save(const std::string& body, std::optional<int64_t> sequence = std::nullopt) {
    auto headers = Headers();
    headers.emplace_back("Content-Type", "application/json");
    if (sequence) headers.emplace_back("save-sequence", std::to_string(*sequence));
    return Http.Send("POST", "/api/user/" + Device + "/save", headers, body);
  }
  HeaderList Headers() const {
    HeaderList headers{{"api-key", Key}};
    // An empty Secret means the header is left out, not sent empty. Clearing the member is
    // therefore all a test needs to play a device that lost its secret.
    if (!Secret.empty()) headers.emplace_back("device-secret", Secret);
    return headers;
  }

  // The record a fetch shows once `expected` reached the server: a change made past it (an operator's
  // process, another server) reaches its record cache within moments, so the fetch is repeated for up to
  // five seconds.
  std::string FetchUntilItShows(const std::string& expected) {
    std::string shown;
    // The condition fetches, keeps the result in shown and compares it, so a match on the first
    // try costs no sleep. After 500 tries with 10 ms between them the first test ends the loop
    // before another fetch, and shown still holds the last record seen, which a failing EXPECT_EQ
    // then prints.
    for (int wait = 0; wait < 500 && (shown = DatasOf(Fetch().Body)) != expected; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return shown;
  }

  HttpClient Http;
  std::string Key;
  std::string Device;
  std::string Secret;
};

// GoogleTest builds a new fixture object for each test, so each has its own data folder and no
// server until it calls Start. Records and device bindings outlive a restart within one test but
// are not carried from one test to another.
class ServerTest : public ::testing::Test {
 protected:
  // The new process is started before the old ServerProcess is destroyed by the assignment. A test
  // that starts a second time on the same folder must first stop the old server, with
  // Server.reset() or StopWith, or both would run on it together for a while.
  void Start(const std::vector<std::string>& extra = {}) { Server = std::make_unique<ServerProcess>(Data.Path(), extra); }
  // Needs a started server: the port comes from Server, and the key is read anew from the api-key
  // file in the data folder. It only reads shared state, so the concurrency tests call it from
  // several threads, as long as no thread replaces Server meanwhile.
  Client NewClient(const std::string& device) { return Client(Server->Port(), Server->ApiKey(), device); }
  std::vector<std::string> Storage() const { return {"--data-dir", Data.Path().string()}; }

  // Declared before Server so that it is destroyed after it: members go in reverse order, and the
  // server must have been stopped while its data folder still exists.
  tierlands::testing::TempFolder Data;
  std::unique_ptr<ServerProcess> Server;
};

// Routes and answer forms

TEST_F(ServerTest, EveryRouteAnswersInTheFormTheGameReads) {
  Start({"--last-version", "1.5"});
  auto player = NewClient("device-0001");

  const auto items = player.Get("items");
  EXPECT_EQ(items.Status, 200);
  EXPECT_EQ(items.Body, ReadFile(Fixture("catalogue.json"))) << "the catalogue is served as it is";
  EXPECT_EQ(items.Header("content-type"), "application/json");
  EXPECT_EQ(player.Get("check-internet").Body, "true");
  EXPECT_EQ(player.Get("config").Body, "{\"Origin\":\"server\",\"last-version\":\"1.5\"}");
  EXPECT_EQ(HttpClient(Server->Port()).Send("GET", "/healthz").Status, 200) << "no api-key needed";

  // This first contact does two things at once: it reports that there is no record and it binds
  // the device. The later requests of this client pass only because Fetch kept the secret from
  // this answer.
  const auto unknown = player.Fetch();
  EXPECT_EQ(unknown.Status, 200);
  EXPECT_EQ(unknown.Body, "{\"Datas\":null}");
  EXPECT_EQ(player.Secret.size(), 32u) << "the first fetch binds the device";
  EXPECT_EQ(player.Get("user/device-0001/daily-check").Body, "{\"Datas\":null}") << "no record, no grant";

  const std::string document = SaveDocumentFor("device-0001", "Zoé");
  const auto saved = player.Save(document);
  EXPECT_EQ(saved.Status, 200);
  EXPECT_EQ(saved.Body, "{\"Saved\":\"stored\"}");
  EXPECT_EQ(player.Save(document).Body, "{\"Saved\":\"unchanged\"}");

  const auto known = player.Fetch();
  EXPECT_EQ(DatasOf(known.Body), document) << "Datas holds the save document as a JSON string";
  EXPECT_TRUE(known.Header("device-secret").empty()) << "a secret is issued once";

  // The same request as before the save, which gave null for want of a record. With a record the
  // first call grants 4, and the second finds the day's grant already taken.
  EXPECT_EQ(player.Get("user/device-0001/daily-check").Body, "{\"Datas\":4}");
  EXPECT_EQ(player.Get("user/device-0001/daily-check").Body, "{\"Datas\":null}");
  EXPECT_EQ(player.Get("user/device-0001/hourly-check").Body, "{\"Datas\":null}") << "no full hour yet";

  struct NameCase {
    const char* Segment;
    const char* Expected;
  };
  // Segments are percent-decoded before the check. ZO%C3%89 is "ZOÉ", which meets the saved "Zoé"
  // only if case folding covers letters beyond ASCII, while Zo%C3%A9s is "Zoés", a different name.
  // The escaped slash in a%2Fbcd belongs to the name and does not split the route, and the
  // malformed escape %zz answers false instead of an error status.
  const NameCase names[] = {
      {"Max", "true"},        {"ZO%C3%89", "false"},  // taken, whatever the letter case
      {"Zo%C3%A9s", "true"},  {"Jo", "false"},
      {"a%2Fbcd", "false"},   {"Ma%20x", "true"},
      {"bad%zz", "false"},
  };
  for (const auto& name : names) {
    EXPECT_EQ(player.Get(std::string("check-name/") + name.Segment).Body, name.Expected) << name.Segment;
  }
}

TEST_F(ServerTest, ASaveSentWithExpectContinueIsTakenAtOnce) {
  Start();
  auto player = NewClient("device-0002");
  const std::string document = SaveDocumentFor("device-0002", "", 321);
  // Headers and body are handed over as one string, so the body does not wait for an interim 100
  // answer. No fetch came before, so no device-secret is sent: a device that is not bound yet may
  // save, and the fetch below still gets the record.
  const auto answer = player.Http.SendRaw("POST /api/user/device-0002/save HTTP/1.1\r\nHost: x\r\napi-key: " +
                                          player.Key + "\r\nExpect: 100-continue\r\nContent-Length: " +
                                          std::to_string(document.size()) + "\r\n\r\n" + document);
  EXPECT_EQ(answer.Status, 200);
  EXPECT_EQ(DatasOf(player.Fetch().Body), document);
}

// Bad input

TEST_F(ServerTest, BadInputIsRefusedWithItsStatusAndStoresNothing) {
  Start();
  auto owner = NewClient("device-bad1");
  owner.Fetch();
  // The stored and the changed document differ in their last argument, 200 against 999, so a save
  // wrongly taken in any case below shows in the final fetch.
  const std::string original = SaveDocumentFor("device-bad1", "", 200);
  ASSERT_EQ(owner.Save(original).Status, 200);
  const std::string changed = SaveDocumentFor("device-bad1", "", 999);

  // Says which headers a case sends; the switch below builds them. The failing kinds leave out or
  // alter a credential, so that a 401 points at the key and a 403 at the device secret.
  enum class Auth { Good, NoKey, WrongKey, ShortKey, NoSecret, WrongSecret };
  struct Case {
    const char* What;
    Auth Credentials;
    std::string Method;
    std::string Target;
    std::string Body;
    HeaderList Extra;
    int Status;
  };
  const std::string save = "/api/user/device-bad1/save";
  // The expected statuses also fix the order of the checks. An unknown route gives 401 without the
  // key and 404 with it, so a caller without the key cannot tell which routes exist. The escaped
  // id device%2Dbad1 would decode to the owner's own id and is still a 400: unlike names, device
  // ids may not be escaped. The oversized body is 1,048,577 bytes, one past the limit.
  const Case cases[] = {
      {"no api-key", Auth::NoKey, "POST", save, changed, {}, 401},
      {"wrong api-key", Auth::WrongKey, "POST", save, changed, {}, 401},
      {"api-key of another length", Auth::ShortKey, "GET", "/api/items", "", {}, 401},
      {"no api-key on an unknown route", Auth::NoKey, "GET", "/api/nothing", "", {}, 401},
      {"no device secret", Auth::NoSecret, "POST", save, changed, {}, 403},
      {"wrong device secret", Auth::WrongSecret, "POST", save, changed, {}, 403},
      {"no device secret on the fetch", Auth::NoSecret, "GET", "/api/user/device-bad1", "", {}, 403},
      {"no device secret on a grant", Auth::NoSecret, "GET", "/api/user/device-bad1/daily-check", "", {}, 403},
      {"device id too short", Auth::Good, "GET", "/api/user/abc1234", "", {}, 400},
      {"device id too long", Auth::Good, "GET", "/api/user/" + std::string(129, 'd'), "", {}, 400},
      {"device id with a dot", Auth::Good, "POST", "/api/user/device.bad1/save", changed, {}, 400},
      {"device id escaped", Auth::Good, "GET", "/api/user/device%2Dbad1", "", {}, 400},
      {"body a JSON array", Auth::Good, "POST", save, "[" + changed + "]", {}, 400},
      {"body not JSON", Auth::Good, "POST", save, changed.substr(0, changed.size() - 1), {}, 400},
      {"body empty", Auth::Good, "POST", save, "", {}, 400},
      {"member of the wrong form", Auth::Good, "POST", save, "{\"DeviceUniqueIdentifier\":\"device-bad1\",\"Crowns\":\"lots\"}", {}, 400},
      {"a member given twice in other letter case", Auth::Good, "POST", save,
       "{\"DeviceUniqueIdentifier\":\"device-bad1\",\"Pseudo\":\"Ann\",\"pseudo\":\"Bob\"}", {}, 400},
      {"another device's record", Auth::Good, "POST", save, SaveDocumentFor("device-bad2"), {}, 400},
      {"record without a device", Auth::Good, "POST", save, SaveDocumentFor(""), {}, 400},
      {"sequence not a number", Auth::Good, "POST", save, changed, {{"save-sequence", "12a"}}, 400},
      {"sequence negative", Auth::Good, "POST", save, changed, {{"save-sequence", "-4"}}, 400},
      {"body over 1 MiB", Auth::Good, "POST", save, std::string(1024 * 1024 + 1, ' '), {}, 413},
      {"unknown route", Auth::Good, "GET", "/api/nothing", "", {}, 404},
      {"unknown device route", Auth::Good, "GET", "/api/user/device-bad1/weekly-check", "", {}, 404},
      {"device route with a trailing slash", Auth::Good, "GET", "/api/user/device-bad1/", "", {}, 404},
      {"two name segments", Auth::Good, "GET", "/api/check-name/ab/cd", "", {}, 404},
      {"outside the base path", Auth::Good, "GET", "/items", "", {}, 404},
      {"save by GET", Auth::Good, "GET", save, "", {}, 405},
      {"catalogue by POST", Auth::Good, "POST", "/api/items", "[]", {}, 405},
  };
  for (const auto& c : cases) {
    HeaderList headers;
    switch (c.Credentials) {
      case Auth::Good: headers = owner.Headers(); break;
      case Auth::NoKey: headers = {{"device-secret", owner.Secret}}; break;
      // As long as the real key, so the refusal must come from comparing the content. ShortKey
      // covers the other path, a key that differs in length.
      case Auth::WrongKey: headers = {{"api-key", std::string(owner.Key.size(), 'x')}, {"device-secret", owner.Secret}}; break;
      case Auth::ShortKey: headers = {{"api-key", owner.Key.substr(1)}}; break;
      case Auth::NoSecret: headers = {{"api-key", owner.Key}}; break;
      // 32 characters, the length of a secret the server issues, so it is not refused merely for
      // its size.
      case Auth::WrongSecret: headers = {{"api-key", owner.Key}, {"device-secret", std::string(32, 'Q')}}; break;
    }
    headers.insert(headers.end(), c.Extra.begin(), c.Extra.end());
    // A new connection for each case, because a refusal may close the connection or leave part of
    // a body unread, and neither may affect the next case.
    HttpClient http(Server->Port());
    const auto answer = http.Send(c.Method, c.Target, headers, c.Body);
    EXPECT_EQ(answer.Status, c.Status) << c.What << ": " << answer.Body;
    EXPECT_TRUE(answer.Body.starts_with("{\"Error\":\"")) << c.What << ": " << answer.Body;
  }
  EXPECT_EQ(DatasOf(owner.Fetch().Body), original) << "no refused request changed the record";

  HttpClient raw(Server->Port());
  EXPECT_EQ(raw.SendRaw("this is not HTTP\r\n\r\n").Status, 400);
}

// HTTP framing

// A body whose end the Transfer-Encoding leaves unknown is refused and the connection closed: read as empty,
// its bytes would be served as a second request that a proxy in front never saw.
TEST_F(ServerTest, ATransferEncodingNotEndingInChunkedIsRefusedAndTheConnectionClosed) {
  Start();
  const std::string key = Server->ApiKey();
  // A complete request with the right key. If the server took it for a request it would answer it,
  // so the silence checked below shows that its bytes were dropped with the connection.
  const std::string smuggled = "GET /api/items HTTP/1.1\r\nHost: x\r\napi-key: " + key + "\r\n\r\n";
  struct Case {
    const char* Codings;
    int Status;
  };
  // "xchunked" catches a check that looks only at the end of the text, and "chunked, gzip" one
  // that looks for the word anywhere. "gzip, chunked" does end in chunked, so the end of the body
  // is known and only the coding is not supported: 501 instead of 400.
  const Case cases[] = {{"gzip", 400}, {"identity", 400}, {"xchunked", 400}, {"chunked, gzip", 400},
                        {"gzip, chunked", 501}};
  for (const auto& c : cases) {
    HttpClient http(Server->Port());
    http.Write("POST /api/user/device-smug/save HTTP/1.1\r\nHost: x\r\napi-key: " + key +
               "\r\nTransfer-Encoding: " + c.Codings + "\r\n\r\n" + smuggled);
    const auto answer = http.ReadAnswer();
    EXPECT_EQ(answer.Status, c.Status) << c.Codings << ": " << answer.Body;
    EXPECT_EQ(answer.Header("connection"), "close") << c.Codings;
    // A second read on the same connection must find nothing more; the test takes status 0 as no
    // answer.
    EXPECT_EQ(http.ReadAnswer().Status, 0) << c.Codings << ": the smuggled request was answered";
  }
  HttpClient chunked(Server->Port());
  const std::string document = SaveDocumentFor("device-smug", "", 77);
  std::ostringstream size;
  // Chunk sizes are written in hexadecimal: a document of 300 bytes is announced as 12c. The whole
  // document goes as one chunk, and the chunk of size 0 ends the body.
  size << std::hex << document.size();
  const auto saved = chunked.SendRaw("POST /api/user/device-smug/save HTTP/1.1\r\nHost: x\r\napi-key: " + key +
                                     "\r\nTransfer-Encoding: chunked\r\n\r\n" + size.str() + "\r\n" + document +
                                     "\r\n0\r\n\r\n");
  EXPECT_EQ(saved.Body, "{\"Saved\":\"stored\"}") << "a chunked body is read as ever";
}

TEST_F(ServerTest, AHeadAnswerCarriesNoBody) {
  Start();
  HttpClient http(Server->Port());
  const std::string key = Server->ApiKey();
  // Three requests in one write on one connection. Any body bytes sent after a HEAD answer would
  // be read as the beginning of the next answer, so the GET at the end proves that there were
  // none.
  http.Write("HEAD /healthz HTTP/1.1\r\nHost: x\r\n\r\nHEAD /api/items HTTP/1.1\r\nHost: x\r\napi-key: " + key +
             "\r\n\r\nGET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  // The argument tells the reader that no body follows. It has to be told, because the
  // content-length header names the size of a body that is not sent: 15 is the length of
  // {"Status":"ok"}.
  const auto health = http.ReadAnswer(true);
  EXPECT_EQ(health.Status, 200);
  EXPECT_EQ(health.Header("content-length"), "15") << "the length a GET would get";
  const auto items = http.ReadAnswer(true);
  EXPECT_EQ(items.Status, 200);
  EXPECT_EQ(items.Header("content-length"), std::to_string(ReadFile(Fixture("catalogue.json")).size()));
  const auto get = http.ReadAnswer();
  EXPECT_EQ(get.Status, 200) << "the next answer starts right after the HEAD answers' headers";
  EXPECT_EQ(get.Body, "{\"Status\":\"ok\"}");
}

TEST_F(ServerTest, ASaveWithALoneSurrogateEscapeIsRefusedNamingTheMember) {
  Start();
  auto player = NewClient("device-surr");
  player.Fetch();
  std::string document = SaveDocumentFor("device-surr", "PSEUDO");
  // The 6 is the length of PSEUDO. The search is case-sensitive, so it finds the value and not the
  // member name "Pseudo". The text put in is a backslash escape, so the body stays plain ASCII and
  // the lone low surrogate appears only when the JSON string is decoded.
  document.replace(document.find("PSEUDO"), 6, "Zo\\udc00");
  const auto refused = player.Save(document);
  EXPECT_EQ(refused.Status, 400);
  EXPECT_NE(refused.Body.find("Pseudo"), std::string::npos) << refused.Body;
  EXPECT_EQ(DatasOf(player.Fetch().Body), "null") << "nothing stored";
}

// Health

TEST_F(ServerTest, ReadinessAsksTheStorageAndLivenessDoesNot) {
  // Shows the healthy case only. Readiness turning to 503 while liveness stays at 200 is checked
  // against a locked database in AStalledDatabaseNeverFreezesTheNetworkThreads.
  Start();
  HttpClient http(Server->Port());
  EXPECT_EQ(http.Send("GET", "/readyz").Body, "{\"Status\":\"ready\"}");
  EXPECT_EQ(http.Send("GET", "/healthz").Status, 200);
}

TEST_F(ServerTest, NetworkThreadsFollowTheCpuAffinityByDefault) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  // Picks the first core this process may use. Core 0 cannot be assumed, since a container or a
  // task set may exclude it and the call below would then fail.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  Start();  // inherits the one-core mask
  // The mask was set on the test's own thread, because a child inherits it through fork and keeps
  // it across exec. It is put back as soon as the server runs, so that the rest of this process is
  // not held to one core.
  sched_setaffinity(0, sizeof all, &all);
  const std::filesystem::path threads = "/proc/" + std::to_string(Server->ProcessId()) + "/task";
  // Linux lists each thread of a process as one directory under /proc/PID/task, so the number of
  // entries is the number of threads.
  const auto tasks = std::distance(std::filesystem::directory_iterator(threads), std::filesystem::directory_iterator());
  // One network thread, the storage executor's 16 threads and its watcher, the passphrase hashing's 4 and
  // its watcher, the storage's writer, checkpointer and probe, the access log.
  EXPECT_LE(tasks, 29) << "threads under a one-core mask";
}

// Device binding

TEST_F(ServerTest, DeviceResetLetsADeviceThatLostItsSecretBindAgain) {
  Start();
  auto player = NewClient("device-lost");
  player.Fetch();
  ASSERT_EQ(player.Save(SaveDocumentFor("device-lost", "", 7)).Status, 200);
  const std::string lost = player.Secret;
  // From here on the client sends no secret, and the refused fetch brings no new one, so Secret is
  // still empty when the reset is done.
  player.Secret.clear();
  EXPECT_EQ(player.Fetch().Status, 403);

  // The reset runs in a process of its own on the same data folder while the server keeps running.
  // The fetch after it is not repeated: the removed binding must be seen by the very next request,
  // whereas a restored record may take moments to show.
  const auto reset = RunServerProgram({"--data-dir", Data.Path().string(), "device", "reset", "device-lost"});
  EXPECT_EQ(reset.ExitCode, 0) << reset.Err;
  const auto again = player.Fetch();
  EXPECT_EQ(again.Status, 200);
  EXPECT_EQ(DatasOf(again.Body), SaveDocumentFor("device-lost", "", 7)) << "the record itself is kept";
  EXPECT_EQ(player.Secret.size(), 32u);
  EXPECT_NE(player.Secret, lost);

  auto impostor = NewClient("device-lost");
  impostor.Secret = lost;
  EXPECT_EQ(impostor.Get("user/device-lost").Status, 403) << "the old secret is dead";
}

// The client makes its secret and sends it from the first request on. When the first answer is lost (the
// connection cut before it arrived), the retry with the same secret is taken: no device locked out.
TEST_F(ServerTest, ALostFirstAnswerIsRetriedIntoAWorkingSession) {
  Start();
  const std::string secret = "Own-secret_made-by-the-client-0123456789";
  {
    // The block closes the connection right after the write, so the server may have handled the
    // request, be handling it or not have read it yet. The test must pass in each of these cases,
    // which is why it does not wait here.
    HttpClient lost(Server->Port());
    lost.Write("GET /api/user/device-retry HTTP/1.1\r\nHost: x\r\napi-key: " + Server->ApiKey() +
               "\r\ndevice-secret: " + secret + "\r\n\r\n");
  }  // closed before the answer was read
  auto player = NewClient("device-retry");
  player.Secret = secret;
  // Two rounds cover both outcomes of the lost request. If it bound the device, both meet an
  // existing binding; if not, the first binds it and the second meets the binding. No secret is
  // issued in either, since the client brought its own.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto answer = player.Get("user/device-retry");
    EXPECT_EQ(answer.Status, 200) << "attempt " << attempt << ": " << answer.Body;
    EXPECT_TRUE(answer.Header("device-secret").empty());
  }
  const std::string document = SaveDocumentFor("device-retry", "", 31);
  EXPECT_EQ(player.Save(document).Status, 200);
  EXPECT_EQ(DatasOf(player.Get("user/device-retry").Body), document);

  auto other = NewClient("device-retry");
  // A secret made by a client is taken only while the device has none; here the first one has
  // already won.
  other.Secret = "Another-secret-made-by-someone-else-0123";
  EXPECT_EQ(other.Get("user/device-retry").Status, 403);
}

TEST_F(ServerTest, FirstContactsBeyondTheLimitAreAskedToWait) {
  Start({"--new-devices-per-address", "2"});
  // All these clients connect from the loopback address, so they count against one limit: the
  // first two pass and the third is refused. Each client lives only for its own statement.
  for (int n = 0; n < 2; ++n) EXPECT_EQ(NewClient("device-new" + std::to_string(n)).Fetch().Status, 200) << n;
  auto third = NewClient("device-new2");
  const auto refused = third.Fetch();
  EXPECT_EQ(refused.Status, 429);
  EXPECT_EQ(refused.Header("retry-after"), "30");
  // A save from an unknown device is a first contact as well, so saving without fetching first
  // does not get round the limit.
  EXPECT_EQ(third.Save(SaveDocumentFor("device-new2")).Status, 429) << "no record made either";
}

TEST_F(ServerTest, LargeRecordsBeyondAnHourlyBudgetAreAskedToWaitAndAPlayersRecordIsNot) {
  struct Case {
    std::vector<std::string> Flags;
    double BudgetBytes;  // of the budget that refuses
    std::string Refusal;
  };
  // Each case lets a different budget refuse. In the first it is the address's 1 MiB. The second
  // raises that to 8 MiB, so two records of about 600 KiB fit within it and the server's total of
  // 1 MiB an hour refuses instead, with its own message.
  const Case cases[] = {
      {{"--large-record-mib-per-address", "1"}, 1 << 20,
       "{\"Error\":\"too many large records from this network this hour, try again later\"}"},
      {{"--large-record-mib-per-address", "8", "--large-record-mib-per-hour", "1"}, 1 << 20,
       "{\"Error\":\"too many large records this hour, try again later\"}"},
  };
  int round = 0;
  for (const auto& c : cases) {
    // The old server must be gone before Start creates the next one, since both use the same data
    // folder.
    Server.reset();
    auto flags = c.Flags;
    flags.insert(flags.end(), {"--free-record-kib", "4"});
    Start(flags);
    // The folder keeps the records and bindings of the round before, so each round needs device
    // ids of its own. A reused id would be refused for its missing secret.
    const std::string tag = "device-large" + std::to_string(round++);
    // About 600 KiB stored each, of which two pass a 1 MiB budget.
    auto first = NewClient(tag + "a");
    first.Fetch();
    const std::string kept = PoorlyPackingSaveFor(first.Device, 800 << 10);
    EXPECT_EQ(first.Save(kept).Body, "{\"Saved\":\"stored\"}");
    auto second = NewClient(tag + "b");
    second.Fetch();
    const std::string large = PoorlyPackingSaveFor(second.Device, 800 << 10);
    const auto refused = second.Save(large);
    EXPECT_EQ(refused.Status, 429);
    EXPECT_EQ(refused.Body, c.Refusal);
    // Only the part above the free 4 KiB counts, and the wait is the time in which the hourly
    // budget yields that whole part, not just what is lacking. For 600 KiB stored, 610,304 bytes
    // count: 610,304 * 3600 / 1,048,576 = 2095.3, rounded up to 2096 seconds.
    const double past = static_cast<double>(StoredDocument::Of(large).Bytes.size()) - (4 << 10);
    EXPECT_EQ(refused.Header("retry-after"), std::to_string(static_cast<int>(std::ceil(past * 3600 / c.BudgetBytes))));
    EXPECT_EQ(DatasOf(second.Fetch().Body), "null") << "nothing stored";

    const std::string fresh = SaveDocumentFor(second.Device);
    EXPECT_EQ(second.Save(fresh).Body, "{\"Saved\":\"stored\"}") << "a player's record is free";
    EXPECT_EQ(first.Save(kept).Body, "{\"Saved\":\"unchanged\"}") << "an unchanged save stores nothing";
    EXPECT_EQ(DatasOf(first.Fetch().Body), kept);
  }
}

// A reverse proxy says who its client is in X-Forwarded-For; from any other peer the header is not read.
TEST_F(ServerTest, FirstContactsCountAgainstThePeerUnlessItIsATrustedProxy) {
  struct Case {
    const char* Forwarded;
    int Status;
  };
  // Each call is a new device, so each is a first contact. The number n keeps counting across the
  // restart below, because devices bound by the first server are still known in the data folder.
  const auto contact = [&](int n, const char* forwarded) {
    auto client = NewClient("device-fwd-" + std::to_string(n));
    return client.Http.Send("GET", "/api/user/" + client.Device, {{"api-key", client.Key}, {"X-Forwarded-For", forwarded}})
        .Status;
  };
  Start({"--new-devices-per-address", "2"});
  // The header names three different addresses, yet the third contact is refused: all three came
  // from the same peer, and the limit is 2.
  const Case untrusted[] = {{"203.0.113.1", 200}, {"203.0.113.2", 200}, {"203.0.113.3", 429}};
  int n = 0;
  for (const Case& c : untrusted) EXPECT_EQ(contact(n++, c.Forwarded), c.Status) << "untrusted peer, " << c.Forwarded;

  Server.reset();
  Start({"--new-devices-per-address", "2", "--trusted-proxy", "127.0.0.1"});
  const Case trusted[] = {
      {"198.51.100.1", 200},
      {"198.51.100.1", 200},
      {"198.51.100.1", 429},
      {"203.0.113.7, 198.51.100.1", 429},  // what the client wrote itself is not read
      {"198.51.100.2", 200},
      {"2001:db8:1:2::1", 200},
      {"2001:db8:1:2::2", 200},
      {"2001:db8:1:2:ffff::3", 429},  // one /64
      {"not an address", 400},
  };
  for (const Case& c : trusted) EXPECT_EQ(contact(n++, c.Forwarded), c.Status) << "trusted proxy, " << c.Forwarded;
}

// Ordering and concurrency

TEST_F(ServerTest, ALateOlderSaveIsIgnoredButAnswered200) {
  Start();
  auto player = NewClient("device-ord1");
  player.Fetch();
  const std::string newer = SaveDocumentFor("device-ord1", "", 500);
  EXPECT_EQ(player.Save(newer, 12).Body, "{\"Saved\":\"stored\"}");
  // The sequence alone decides: 11 comes after 12 has been stored, so the document is dropped
  // although it differs from the stored one.
  const auto late = player.Save(SaveDocumentFor("device-ord1", "", 400), 11);
  EXPECT_EQ(late.Status, 200);
  EXPECT_EQ(late.Body, "{\"Saved\":\"ignored\"}");
  EXPECT_EQ(DatasOf(player.Fetch().Body), newer);
}

TEST_F(ServerTest, ConcurrentGrantsGrantOnceAndConcurrentSavesAllLand) {
  Start();
  auto owner = NewClient("device-conc");
  owner.Fetch();
  // The record has to exist before the checks start, because without one each daily-check answers
  // null and none would be granted.
  ASSERT_EQ(owner.Save(SaveDocumentFor("device-conc")).Status, 200);

  constexpr int Threads = 8;
  std::atomic<int> granted = 0;
  std::atomic<int> nulls = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&] {
      // Each thread has its own client, and so its own connection; only the secret is copied from
      // owner, whose members nobody changes meanwhile.
      Client same = NewClient("device-conc");
      same.Secret = owner.Secret;
      const auto body = same.Get("user/device-conc/daily-check").Body;
      if (body == "{\"Datas\":4}") ++granted;
      if (body == "{\"Datas\":null}") ++nulls;
    });
  }
  for (auto& thread : threads) thread.join();
  // The two counts must add up to all 8 threads. A refusal or an error body raises neither, so it
  // shows up as a missing null.
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(nulls, Threads - 1);

  threads.clear();
  constexpr int Saves = 25;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&, t] {
      Client player = NewClient("device-many" + std::to_string(t));
      player.Fetch();
      for (int n = 1; n <= Saves; ++n) {
        // The sequence and the document's number rise together, so the fetch after the loop must
        // show the document of save 25. A lost save or one applied out of order would leave
        // another number there.
        EXPECT_EQ(player.Save(SaveDocumentFor(player.Device, "", n), n).Status, 200);
      }
      EXPECT_EQ(DatasOf(player.Fetch().Body), SaveDocumentFor(player.Device, "", Saves));
    });
  }
  for (auto& thread : threads) thread.join();
}

// A network thread hands the room of a finished request's body and read buffer to its next request: bodies
// of other sizes, from another connection, or arriving behind the previous request in one write, are read
// whole and nothing of an earlier one shows through.
TEST_F(ServerTest, BodiesOfOtherSizesReadThroughHandedOnRoomArriveWhole) {
  // With one network thread both connections share the same handed-on room. The raised save rate
  // keeps the quick run of saves from being refused, and 256 KiB of free record size is well above
  // the largest body, so no large-record budget comes into play.
  Start({"--threads", "1", "--save-rate", "1000", "--free-record-kib", "256"});
  auto first = NewClient("device-room1");
  auto second = NewClient("device-room2");
  first.Fetch();
  second.Fetch();
  // Builds the same request as Client::Save, but as text, so that two of them can be joined and
  // written at once.
  const auto saveRequest = [](const Client& client, const std::string& body, int sequence) {
    std::string request = "POST /api/user/" + client.Device + "/save HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& [name, value] : client.Headers()) request += name + ": " + value + "\r\n";
    return request + "Content-Type: application/json\r\nsave-sequence: " + std::to_string(sequence) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  // Long and short bodies alternate, 50 KiB before 12 KiB and 60 KiB before 9 KiB, so bytes left
  // over from a longer body would show behind a shorter one.
  const size_t noises[] = {50 << 10, 12 << 10, 60 << 10, 9 << 10, 30 << 10, 62 << 10};
  int sequence = 0;
  for (const size_t noise : noises) {
    ++sequence;
    for (Client* client : {&first, &second}) {
      const std::string document = PoorlyPackingSaveFor(client->Device, noise, static_cast<unsigned>(sequence));
      ASSERT_EQ(client->Save(document, sequence).Body, "{\"Saved\":\"stored\"}") << noise;
      EXPECT_EQ(DatasOf(client->Fetch().Body), document) << noise;
    }
  }
  // Two saves in one write: the second's first bytes are read with the first.
  const std::string earlier = PoorlyPackingSaveFor(first.Device, 40 << 10, 101);
  const std::string later = PoorlyPackingSaveFor(first.Device, 20 << 10, 102);
  // Sequences 101 and 102 are above the 6 reached in the loop, so both saves count as newer. The
  // answers arrive in the order of the requests, and the later document must be the one that
  // stays.
  first.Http.Write(saveRequest(first, earlier, 101) + saveRequest(first, later, 102));
  EXPECT_EQ(first.Http.ReadAnswer().Body, "{\"Saved\":\"stored\"}");
  EXPECT_EQ(first.Http.ReadAnswer().Body, "{\"Saved\":\"stored\"}");
  EXPECT_EQ(DatasOf(first.Fetch().Body), later);
}

// Operator commands

TEST_F(ServerTest, OperatorCommandsWorkOnTheStorageWhileTheServerRuns) {
  Start();
  auto player = NewClient("device-ops1");
  player.Fetch();
  const std::string stored = SaveDocumentFor("device-ops1", "", 10);
  ASSERT_EQ(player.Save(stored).Status, 200);

  const auto get = RunServerProgram({"--data-dir", Data.Path().string(), "record", "get", "device-ops1"});
  EXPECT_EQ(get.ExitCode, 0) << get.Err;
  EXPECT_EQ(get.Out, stored + "\n");

  const auto backup = Data.Path() / "backup.json";
  struct PutCase {
    const char* What;
    std::string File;
    int ExitCode;
  };
  // One file is broken JSON, the other a whole document that belongs to a different device. Both
  // must leave the stored record as it was, which the fetch after the loop checks.
  const PutCase refused[] = {
      {"not a document", "{\"Crowns\":", 1},
      {"another device's record", SaveDocumentFor("device-ops2"), 1},
  };
  for (const auto& c : refused) {
    WriteFile(backup, c.File);
    const auto put = RunServerProgram({"--data-dir", Data.Path().string(), "record", "put", "device-ops1", backup.string()});
    EXPECT_EQ(put.ExitCode, c.ExitCode) << c.What;
    EXPECT_NE(put.Err.find("not restored"), std::string::npos) << put.Err;
  }
  EXPECT_EQ(DatasOf(player.Fetch().Body), stored);

  const std::string restored = SaveDocumentFor("device-ops1", "", 77);
  // The newline matches what "record get" prints after the document, so its output, saved to a
  // file, can be put back unchanged.
  WriteFile(backup, restored + "\n");
  const auto put = RunServerProgram({"--data-dir", Data.Path().string(), "record", "put", "device-ops1", backup.string()});
  EXPECT_EQ(put.ExitCode, 0) << put.Err;
  EXPECT_EQ(player.FetchUntilItShows(restored), restored) << "the running server serves the restored record";
  EXPECT_EQ(player.Fetch().Status, 200) << "the device keeps its secret";

  const auto missing = RunServerProgram({"--data-dir", Data.Path().string(), "record", "get", "device-none"});
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("no record"), std::string::npos);
  // Exit code 2 stands for a command line that cannot be carried out, here an unknown action and
  // an id with a space. Code 1, as above, is a well-formed command that failed.
  EXPECT_EQ(RunServerProgram({"--data-dir", Data.Path().string(), "record", "delete", "device-ops1"}).ExitCode, 2);
  EXPECT_EQ(RunServerProgram({"--data-dir", Data.Path().string(), "record", "get", "bad id"}).ExitCode, 2);
}

// Start, keys, logs and shutdown

TEST_F(ServerTest, RecordsSavedOnceAndOverADayOldAreListedThenPruned) {
  const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  {
    // The test writes through the storage class itself, with no server running, because only so
    // can it choose the times of the saves. The block closes the database before the commands open
    // it.
    SqliteStorage records((Data.Path() / "records.sqlite3").string());
    const auto write = [&](const std::string& device, int64_t when) {
      records.WriteDocument({device, StoredDocument::Of(SaveDocumentFor(device)), std::nullopt, "", 4, when});
    };
    // Only device-script meets both conditions. device-player was saved twice, the last time a day
    // ago, and device-today was saved once but only an hour ago, so both must stay.
    write("device-script", now - 2 * 86400);
    write("device-player", now - 2 * 86400);
    write("device-player", now - 86400);
    write("device-today", now - 3600);
  }
  const std::vector<std::string> storage = {"--data-dir", Data.Path().string()};
  const auto run = [&](const char* command) {
    auto arguments = storage;
    arguments.insert(arguments.end(), {"records", command});
    return RunServerProgram(arguments);
  };
  const auto listed = run("unused");
  EXPECT_EQ(listed.ExitCode, 0) << listed.Err;
  EXPECT_TRUE(listed.Out.starts_with("device-script 20")) << listed.Out;
  // One line break means one listed record. The summary goes to stderr, so stdout holds nothing
  // but the records.
  EXPECT_EQ(std::count(listed.Out.begin(), listed.Out.end(), '\n'), 1) << listed.Out;
  EXPECT_NE(listed.Err.find("1 unused records"), std::string::npos) << listed.Err;

  const auto pruned = run("prune");
  EXPECT_EQ(pruned.ExitCode, 0) << pruned.Err;
  EXPECT_EQ(pruned.Out, listed.Out);
  EXPECT_EQ(run("unused").Out, "") << "nothing left to prune";
  auto arguments = storage;
  arguments.insert(arguments.end(), {"record", "get", "device-player"});
  EXPECT_EQ(RunServerProgram(arguments).ExitCode, 0) << "a record saved twice stays";
}

TEST_F(ServerTest, StartFailuresSayWhatWentWrong) {
  struct Case {
    const char* What;
    std::vector<std::string> Arguments;
    int ExitCode;
    const char* Message;
  };
  const std::string data = Data.Path().string();
  // A flag value that cannot be parsed ends with 2, while failures to load or open something end
  // with 1, and an unknown kind of storage counts among these.
  const Case cases[] = {
      {"bad catalogue", {"--data-dir", data, "--catalogue", Fixture("bad_catalogue.json").string()}, 1, "bad_catalogue.json"},
      {"no catalogue", {"--data-dir", data, "--catalogue", data + "/missing.json"}, 1, "missing.json: cannot be read"},
      {"bad flag", {"--data-dir", data, "--listen", "everywhere"}, 2, "--listen"},
      {"bad storage", {"--data-dir", data, "--catalogue", Fixture("catalogue.json").string(), "--storage", "mysql://x"}, 1, "--storage"},
  };
  for (const auto& c : cases) {
    // This returns only when the program ends, so a server that started in spite of the bad
    // argument would hold the test here.
    const auto run = RunServerProgram(c.Arguments);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << c.What;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << c.What << ": " << run.Err;
  }

  Start();
  // The running server keeps its port, so the second program must fail when it tries to listen on
  // it, and the message has to name the address.
  const auto taken = RunServerProgram({"--data-dir", data, "--catalogue", Fixture("catalogue.json").string(),
                                       "--listen", "127.0.0.1:" + std::to_string(Server->Port())});
  EXPECT_EQ(taken.ExitCode, 1);
  EXPECT_NE(taken.Err.find("cannot listen on 127.0.0.1:"), std::string::npos) << taken.Err;
}

TEST_F(ServerTest, TheKeyFileIsPrivateAndNoSecretReachesTheLogs) {
  const auto log = Data.Path() / "access.log";
  Start({"--access-log", log.string()});
  struct stat info {};
  ASSERT_EQ(stat((Data.Path() / "api-key").c_str(), &info), 0);
  // The mask drops the file type bits. 0600 lets the owner read and write and gives group and
  // others nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  const std::string key = Server->ApiKey();
  EXPECT_EQ(key.size(), 16u);
  EXPECT_EQ(Server->Banner().find(key), std::string::npos) << "the key is never printed";
  EXPECT_NE(Server->Banner().find((Data.Path() / "api-key").string()), std::string::npos) << "its file is";

  auto player = NewClient("device-log1");
  player.Fetch();
  player.Save(SaveDocumentFor("device-log1", "Secretive"));
  player.Get("check-name/Hidden");
  // The log is read only after the server has ended, when nothing more can be written to it. The
  // destructor finds the process already stopped and does nothing.
  EXPECT_EQ(Server->StopWith(SIGTERM), 0);

  const std::string lines = ReadFile(log);
  // Routes are logged as patterns, with {device} in place of the id, which is why the searches
  // below for the id and the checked name must find nothing.
  EXPECT_NE(lines.find("\"route\":\"user/{device}/save\",\"status\":200"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\"route\":\"check-name/{name}\""), std::string::npos) << lines;
  for (const std::string& secret : {key, player.Secret, std::string("device-log1"), std::string("Secretive"),
                                    std::string("Hidden")}) {
    EXPECT_EQ(lines.find(secret), std::string::npos) << "the access log holds " << secret;
  }
}

TEST_F(ServerTest, SigtermIsNotHeldUpByRequestsThatStopHalfWay) {
  Start();
  std::vector<std::unique_ptr<HttpClient>> stalled;
  for (int n = 0; n < 50; ++n) {
    stalled.push_back(std::make_unique<HttpClient>(Server->Port()));
    // Odd connections stop in the middle of a header name, even ones after 2 of 900 announced body
    // bytes, so both stages of reading a request are left waiting. The vector keeps all 50 open
    // while the server shuts down.
    stalled.back()->Write(n % 2 ? "GET /api/items HTTP/1.1\r\nHost: x\r\napi-k"
                                : "POST /api/user/device-half/save HTTP/1.1\r\nHost: x\r\nContent-Length: 900\r\n\r\n{\"");
  }
  ASSERT_EQ(HttpClient(Server->Port()).Send("GET", "/healthz").Status, 200) << "every stalled request was taken in";
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Server->StopWith(SIGTERM), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "the grace period is 10 s";
}

TEST_F(ServerTest, SigtermLetsASaveInFlightFinish) {
  Start();
  auto player = NewClient("device-term");
  player.Fetch();
  auto idle = NewClient("device-idle");  // an open keep-alive connection must not hold the server up
  idle.Get("check-internet");

  const std::string document = SaveDocumentFor("device-term", "", 4242);
  std::string request = "POST /api/user/device-term/save HTTP/1.1\r\nHost: x\r\napi-key: " + player.Key +
                        "\r\ndevice-secret: " + player.Secret + "\r\nContent-Length: " +
                        std::to_string(document.size()) + "\r\n\r\n";
  // The headers announce the whole document but only 10 bytes of it follow, so the request cannot
  // be finished before the rest is sent below.
  player.Http.Write(request + document.substr(0, 10));
  // StopWith returns only once the process has ended, and that waits for the rest of the body, so
  // it needs its own thread: called here directly, nobody would send that rest.
  std::thread stopper([&] { EXPECT_EQ(Server->StopWith(SIGTERM), 0); });
  // Shutting down shows as a closed listener; only then does the rest of the body go.
  for (int attempt = 0; attempt < 400 && HttpClient(player.Http.Port()).Connected(); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  player.Http.Write(document.substr(10));
  const auto answer = player.Http.ReadAnswer();
  stopper.join();
  EXPECT_EQ(answer.Status, 200);
  EXPECT_EQ(answer.Header("connection"), "close");

  // The process has already ended, so this start shares the folder with no other server. The
  // binding survives the restart, and the new client must bring the old secret.
  Start();
  auto after = NewClient("device-term");
  after.Secret = player.Secret;
  EXPECT_EQ(DatasOf(after.Fetch().Body), document);
}

// Several servers on one PostgreSQL database

TEST_F(ServerTest, TwoServersOnOnePostgresDatabaseShareRecordsSecretsAndGrants) {
  auto* cluster = PostgresCluster::Shared();
  if (!cluster) TIERLANDS_SKIP_WITHOUT_SERVICE("PostgreSQL not tested: " + PostgresCluster::WhyUnavailable());
  const std::vector<std::string> storage = {"--storage", cluster->NewDatabase()};
  Start(storage);
  ServerProcess second(Data.Path(), storage);  // same data dir: the same API key

  auto onFirst = NewClient("device-pg01");
  onFirst.Fetch();
  const std::string document = SaveDocumentFor("device-pg01", "Shared");
  ASSERT_EQ(onFirst.Save(document, 1).Status, 200);

  Client onSecond(second.Port(), second.ApiKey(), "device-pg01");
  EXPECT_EQ(onSecond.Fetch().Status, 403) << "the binding made on one server holds on the other";
  onSecond.Secret = onFirst.Secret;
  EXPECT_EQ(DatasOf(onSecond.Fetch().Body), document);
  EXPECT_EQ(onSecond.Get("check-name/sHaReD").Body, "false");
  // The sequence 1 was already used by the save through the first server. An equal sequence does
  // not count as newer, even when it arrives at the other server with another document.
  EXPECT_EQ(onSecond.Save(SaveDocumentFor("device-pg01", "", 5), 1).Body, "{\"Saved\":\"ignored\"}");

  // The device's saves go to either server in turn, as a balancer may send them: each newer one lands, and
  // one that arrives late at the other server stays out.
  for (int n = 2; n <= 7; ++n) {
    // Even numbers go through the first server, odd ones through the second. For n = 2 the first
    // stores sequence 2, then the second is offered sequence 1 with the number 102 and must ignore
    // it. The added 100 makes a late save that got through easy to tell apart.
    Client& via = n % 2 ? onSecond : onFirst;
    EXPECT_EQ(via.Save(SaveDocumentFor("device-pg01", "Shared", n), n).Body, "{\"Saved\":\"stored\"}") << n;
    Client& other = n % 2 ? onFirst : onSecond;
    EXPECT_EQ(other.Save(SaveDocumentFor("device-pg01", "Shared", 100 + n), n - 1).Body, "{\"Saved\":\"ignored\"}") << n;
  }
  EXPECT_EQ(DatasOf(onFirst.Fetch().Body), SaveDocumentFor("device-pg01", "Shared", 7));
  EXPECT_EQ(DatasOf(onSecond.Fetch().Body), SaveDocumentFor("device-pg01", "Shared", 7));
  // Both servers now answer the device's fetches from memory; a save through one reaches the other's
  // memory through the database's word of the change, within moments.
  ASSERT_EQ(onFirst.Save(SaveDocumentFor("device-pg01", "Shared", 8), 8).Body, "{\"Saved\":\"stored\"}");
  EXPECT_EQ(DatasOf(onFirst.Fetch().Body), SaveDocumentFor("device-pg01", "Shared", 8));
  EXPECT_EQ(onSecond.FetchUntilItShows(SaveDocumentFor("device-pg01", "Shared", 8)),
            SaveDocumentFor("device-pg01", "Shared", 8));

  std::atomic<int> granted = 0;
  std::vector<std::thread> checks;
  for (int t = 0; t < 8; ++t) {
    checks.emplace_back([&, t] {
      // Half of the threads ask each server. The first server's key works on both because they
      // share the data folder.
      Client client(t % 2 ? second.Port() : Server->Port(), onFirst.Key, "device-pg01");
      client.Secret = onFirst.Secret;
      if (client.Get("user/device-pg01/daily-check").Body == "{\"Datas\":4}") ++granted;
    });
  }
  for (auto& check : checks) check.join();
  EXPECT_EQ(granted, 1) << "one grant a day, whichever server is asked";
}

// A stalled database

// Another session holds both tables locked, so every query waits. The network threads keep answering what
// needs no storage at once, and every request that needs it gets 503 after a bounded wait, never hangs.
TEST_F(ServerTest, AStalledDatabaseNeverFreezesTheNetworkThreads) {
  auto* cluster = PostgresCluster::Shared();
  if (!cluster) TIERLANDS_SKIP_WITHOUT_SERVICE("PostgreSQL not tested: " + PostgresCluster::WhyUnavailable());
  const std::string url = cluster->NewDatabase();
  // Two network threads against 40 stuck requests: if a network thread ever waited for the storage
  // itself, both would soon be blocked and the probes below would stall.
  Start({"--storage", url, "--storage-wait", "300", "--threads", "2"});
  auto player = NewClient("device-stall");
  player.Fetch();
  const std::string document = SaveDocumentFor("device-stall", "Stalled");
  ASSERT_EQ(player.Save(document, 1).Status, 200);

  PostgresConnection holder(url, std::chrono::minutes(1));
  holder.Execute("BEGIN");
  // The lock lasts until the transaction ends, hence the BEGIN before it. ACCESS EXCLUSIVE
  // conflicts with every other lock mode, so even a plain SELECT has to wait.
  holder.Execute("LOCK TABLE records, device_secrets IN ACCESS EXCLUSIVE MODE");

  // Changed saves, more than the server has storage threads (16), so some wait for a thread and some for a
  // row.
  constexpr int Stuck = 40;
  std::vector<std::thread> stuck;
  // Sized before the threads start, and each thread writes only its own element, so no lock is
  // needed. The values are read after the threads have been joined.
  std::vector<int> statuses(Stuck);
  std::vector<double> seconds(Stuck);
  for (int i = 0; i < Stuck; ++i) {
    stuck.emplace_back([&, i] {
      Client client(Server->Port(), player.Key, "device-stall");
      client.Secret = player.Secret;
      const auto started = std::chrono::steady_clock::now();
      // Each save has a new document and a sequence above the stored 1, so none can be answered as
      // unchanged or ignored and each needs the storage.
      statuses[i] = client.Save(SaveDocumentFor("device-stall", "", 7 + i), 2 + i).Status;
      seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    });
  }
  HttpClient probe(Server->Port());
  double slowest = 0;
  for (int i = 0; i < 30; ++i) {
    // These three answers need no storage. Their times are taken while the saves are stuck, and
    // only the slowest is kept, so one delayed answer is enough to fail the test.
    for (const char* target : {"/healthz", "/api/items", "/api/config"}) {
      const auto started = std::chrono::steady_clock::now();
      const auto answer = probe.Send("GET", target, {{"api-key", player.Key}});
      slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
      EXPECT_EQ(answer.Status, 200) << target;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const auto askedReady = std::chrono::steady_clock::now();
  EXPECT_EQ(probe.Send("GET", "/readyz").Status, 503) << "a stalled storage is not ready";
  EXPECT_LT(std::chrono::steady_clock::now() - askedReady, std::chrono::seconds(5));
  for (auto& thread : stuck) thread.join();
  // Far below the storage's seconds-long stall: the answer never waited for it. ThreadSanitizer slows every
  // thread many times over, so its build allows more.
#ifdef __SANITIZE_THREAD__
  constexpr double AnswerBoundMs = 250;
#else
  constexpr double AnswerBoundMs = 50;
#endif
  EXPECT_LT(slowest, AnswerBoundMs) << "milliseconds for the slowest answer that needs no storage";
  for (int i = 0; i < Stuck; ++i) {
    EXPECT_EQ(statuses[i], 503) << "request " << i;
    EXPECT_LT(seconds[i], 5) << "request " << i << " waited too long for its 503";
  }

  // Ends the transaction and with it the lock. Statements that were still waiting could go through
  // now, so the fetch below also checks that a save answered with 503 is not stored afterwards.
  holder.Execute("ROLLBACK");
  const auto after = player.Fetch();
  EXPECT_EQ(after.Status, 200) << "the storage answers again once the lock is gone";
  EXPECT_EQ(DatasOf(after.Body), document) << "no save made during the stall was stored";
  EXPECT_EQ(probe.Send("GET", "/readyz").Status, 200);
}

// Durability

// Several clients save as fast as they can; the server is killed mid-burst. After a restart every device
// holds a whole save document at least as new as its last acknowledged save.
TEST_F(ServerTest, AcknowledgedSavesSurviveKill9) {
  Start();
  constexpr int Devices = 6;
  constexpr int AcknowledgedBeforeKill = 120;
  std::vector<std::string> secrets(Devices);
  // Atomics can be neither copied nor moved, so the vectors get their full size here and never
  // grow. The main thread reads sent while the savers still write it.
  std::vector<std::atomic<int>> acknowledged(Devices);
  std::vector<std::atomic<int>> sent(Devices);
  std::atomic<int> total = 0;
  std::vector<std::thread> savers;
  for (int d = 0; d < Devices; ++d) {
    savers.emplace_back([&, d] {
      Client player = NewClient("device-kill" + std::to_string(d));
      player.Fetch();
      secrets[d] = player.Secret;
      // Bounded: the loop ends when the server dies, or after 5,000 saves at most.
      for (int n = 1; n <= 5000; ++n) {
        // Set before the request, while acknowledged is set after its 200, so what the server
        // holds lies between the two. If it dies with save 20 answered and 21 on its way, both 20
        // and 21 are right after the restart.
        sent[d] = n;
        const auto answer = player.Save(SaveDocumentFor(player.Device, "", n), n);
        if (answer.Status != 200) break;
        acknowledged[d] = n;
        ++total;
      }
    });
  }
  // Waits for 120 acknowledged saves over all devices, about 20 each, so that the kill falls into
  // the middle of the burst, or until some device has sent its 5,000.
  while (total < AcknowledgedBeforeKill && std::all_of(sent.begin(), sent.end(), [](auto& n) { return n < 5000; })) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(Server->StopWith(SIGKILL), 128 + SIGKILL);
  // The savers must be done before Start replaces Server, which they use through NewClient, and
  // before their counters and secrets are read. With the server gone their next save fails and
  // ends the loop.
  for (auto& saver : savers) saver.join();

  Start();
  for (int d = 0; d < Devices; ++d) {
    Client player = NewClient("device-kill" + std::to_string(d));
    player.Secret = secrets[d];
    const std::string document = DatasOf(player.Fetch().Body);
    const auto read = game::ReadSaveDocument(document);
    ASSERT_TRUE(read) << "device " << d << " holds a broken record: " << read.Error().ToString();
    // Each document was made with its save number as Crowns, so the stored value tells which save
    // survived. A lower one means that an acknowledged save was lost, a higher one than sent that
    // the record did not come from these saves.
    EXPECT_GE(read.Value().Crowns, acknowledged[d].load()) << "device " << d << " lost an acknowledged save";
    EXPECT_LE(read.Value().Crowns, sent[d].load());
  }
}

}  // namespace
}  // namespace server::testing
