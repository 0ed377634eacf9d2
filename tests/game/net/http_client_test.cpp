/*
 * Runs the HTTP client against loopback servers in the same process: one that gives a chosen
 * answer and one that gives none. A request makes progress only when it is polled, so the helpers
 * step it until it is done and then take its response. Tests that expect a failure look at both
 * the response and the shared error log, and reading the log also empties it. Each look therefore
 * covers only what was logged since the one before, and the order of the looks matters.
 */
#include "game/net/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/error_log.h"
#include "tests/game/net/canned_responder.h"
#include "tests/game/net/silent_listener.h"

namespace game {
namespace {

using testing::CannedAnswer;
using testing::CannedResponder;
using testing::SilentListener;

// Steps a request as the frame loop would; its time limit guarantees an end.
void RunToEnd(HttpInFlight& request) {
  while (!request.IsDone()) request.Poll();
}

// The response of a GET started and stepped to its end.
HttpResponse GetToEnd(HttpRequest request) {
  // The response is returned by value, because the request object ends with this function.
  std::unique_ptr<HttpInFlight> get = HttpClient::StartGet(std::move(request));
  RunToEnd(*get);
  return get->Response();
}

// Joins the lines logged since the last call and removes them from the log, so a second call right
// after gives an empty string.
std::string AllLogLines() {
  std::string all;
  for (const auto& line : engine::ErrorLog::TakeRecent()) all += line + "\n";
  return all;
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Throws away lines left by earlier tests, which would otherwise fail the checks for an empty
  // log.
  void SetUp() override { engine::ErrorLog::TakeRecent(); }
};

TEST_F(HttpClientTest, GetSendsItsHeadersAndReturnsTheAnswer) {
  CannedResponder responder({200, "[{\"Id\":1}]", {{"device-secret", "abcdef123456"}}});
  HttpRequest request{responder.BaseUrl() + "items", {{"api-key", "Key0123456789abc"}}};
  const auto response = GetToEnd(request);

  ASSERT_TRUE(response.Succeeded()) << response.Error;
  EXPECT_EQ(response.Status, 200);
  EXPECT_EQ(response.Body, "[{\"Id\":1}]");
  // Sent as "device-secret" and asked for as "Device-Secret": the lookup must not depend on letter
  // case.
  EXPECT_EQ(response.Header("Device-Secret"), "abcdef123456");
  const auto received = responder.Requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Method, "GET");
  EXPECT_EQ(received[0].Target, "/api/items");
  EXPECT_EQ(received[0].Header("api-key"), "Key0123456789abc");
  EXPECT_EQ(AllLogLines(), "");
}

TEST_F(HttpClientTest, EveryStatusOutside2xxIsAFailureLoggedWithoutHeaderValues) {
  struct StatusCase {
    int Status;
    bool Succeeds;
  };
  // 299 is still a success, and 301 shows that a redirect counts as a failure and not as a step to
  // another address.
  const StatusCase cases[] = {{200, true}, {204, true}, {299, true}, {301, false},
                              {403, false}, {404, false}, {500, false}, {503, false}};
  CannedResponder responder;
  for (const auto& c : cases) {
    // The Location header gives the 301 a real target on the same responder, so a client that
    // followed it would be seen as one request more.
    responder.SetAnswer({c.Status, R"({"Error":"refused"})", {{"Location", responder.BaseUrl() + "items"}}});
    const auto response = GetToEnd({responder.BaseUrl() + "user/abc/daily-check", {{"api-key", "HiddenKey123"}}});
    EXPECT_EQ(response.Succeeded(), c.Succeeds) << c.Status;
    EXPECT_EQ(response.Status, c.Status);
    const std::string log = AllLogLines();
    if (c.Succeeds) {
      EXPECT_EQ(log, "") << c.Status;
    } else {
      EXPECT_NE(response.Error.find("HTTP " + std::to_string(c.Status)), std::string::npos) << response.Error;
      // The log must name the method, the address and the server's reason, but not the api key
      // sent in a header.
      EXPECT_NE(log.find("GET " + responder.BaseUrl() + "user/abc/daily-check"), std::string::npos) << log;
      EXPECT_NE(log.find("refused"), std::string::npos) << "the server's reason helps the operator: " << log;
      EXPECT_EQ(log.find("HiddenKey123"), std::string::npos) << log;
    }
  }
  // Eight cases must give exactly eight requests; a followed redirect would make nine.
  EXPECT_EQ(responder.Requests().size(), std::size(cases)) << "redirects are not followed";
}

TEST_F(HttpClientTest, AnAnswerLongerThanAnyTheWebApiGivesIsGivenUp) {
  struct AnswerCase {
    CannedAnswer Answer;
    bool Succeeds;
    const char* What;
  };
  // The limit lies between the 3 MiB that must pass and the 5 MiB that must not. The two endless
  // answers repeat a 64 KiB block without announcing a length, so there the client has to count
  // what it receives.
  const AnswerCase cases[] = {
      {{200, std::string(3 << 20, 'x')}, true, "a record of 1 MiB with an escape for every byte, and more"},
      {{200, std::string(5 << 20, 'x')}, false, "5 MiB, announced by its Content-Length"},
      {{200, std::string(64 << 10, 'x'), {}, true}, false, "a body without end"},
      {{500, std::string(64 << 10, 'x'), {}, true}, false, "a refusal without end"},
  };
  CannedResponder responder;
  const std::string url = responder.BaseUrl() + "user/abc";
  for (const auto& c : cases) {
    responder.SetAnswer(c.Answer);
    // A generous time limit, so that the size of the answer and not the clock ends the request.
    const auto response = GetToEnd({url, {}, "", std::chrono::seconds(30)});
    const std::string log = AllLogLines();
    EXPECT_EQ(response.Succeeded(), c.Succeeds) << c.What;
    if (c.Succeeds) {
      EXPECT_EQ(response.Body.size(), c.Answer.Body.size()) << c.What;
      continue;
    }
    // The refusal without end gives this error too and not "HTTP 500": exceeding the size decides
    // before the status does.
    EXPECT_EQ(response.Error, "the server sent too much") << c.What;
    EXPECT_EQ(response.Body.size(), 0u) << "the start of an answer is no answer: " << c.What;
    EXPECT_NE(log.find("GET " + url + " failed: the server sent too much"), std::string::npos) << log;
  }
}

TEST_F(HttpClientTest, NoServerAndNoAnswerWithinTheTimeLimitAreFailures) {
  // Declared outside the block so that the address outlives its listener, which closes at the end
  // of the block.
  std::string closedPort;
  {
    SilentListener gone;  // a port that was free a moment ago and now has no listener
    closedPort = gone.BaseUrl();
  }
  const auto refused = GetToEnd({closedPort + "items", {}, "", std::chrono::milliseconds(5000)});
  EXPECT_FALSE(refused.Succeeded());
  // Status stays 0 when no HTTP answer came, which tells a failed connection from a refusal by the
  // server.
  EXPECT_EQ(refused.Status, 0);

  SilentListener silent;
  // Here something listens but does not answer, so only the limit of 200 ms ends the request.
  const auto timedOut = GetToEnd({silent.BaseUrl() + "items", {}, "", std::chrono::milliseconds(200)});
  EXPECT_FALSE(timedOut.Succeeded());
  EXPECT_EQ(timedOut.Status, 0);
  // The log also holds the first failure; searching for the silent listener's address picks out
  // the second.
  EXPECT_NE(AllLogLines().find("GET " + silent.BaseUrl() + "items failed"), std::string::npos);
}

TEST_F(HttpClientTest, PostsInFlightTogetherAreIndependentRequestsWithTheirOwnBodies) {
  CannedResponder responder({200, "{\"Saved\":\"stored\"}"});
  std::string body = R"({"Crowns":1})";
  auto first = HttpClient::StartPost({responder.BaseUrl() + "user/d1/save", {{"Content-Type", "application/json"}}, body});
  body = R"({"Crowns":2})";  // the first request already holds its own copy
  auto second = HttpClient::StartPost({responder.BaseUrl() + "user/d1/save", {{"Content-Type", "application/json"}}, body});
  // Both requests were started before either is stepped to its end, so they are open at the same
  // time.
  RunToEnd(*first);
  RunToEnd(*second);

  EXPECT_TRUE(first->Response().Succeeded()) << first->Response().Error;
  EXPECT_TRUE(second->Response().Succeeded()) << second->Response().Error;
  EXPECT_EQ(second->Response().Body, "{\"Saved\":\"stored\"}");
  auto received = responder.Requests();
  ASSERT_EQ(received.size(), 2u);
  std::vector<std::string> bodies{received[0].Body, received[1].Body};
  // The two may arrive in either order, so the bodies are sorted before they are compared.
  std::ranges::sort(bodies);
  EXPECT_EQ(bodies, (std::vector<std::string>{R"({"Crowns":1})", R"({"Crowns":2})"}));
  for (const auto& request : received) {
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // With an Expect header a client may hold back its body until the server sends an interim 100
    // answer, which the responder never does.
    EXPECT_FALSE(request.Header("Expect")) << "the body goes at once";
  }
}

TEST_F(HttpClientTest, AFailedPostLogsWithoutItsBodyAndAnUnfinishedOneCanBeAbandoned) {
  CannedResponder failing({500, "oops"});
  // The address in the body is personal data that must not reach the log; it is searched for
  // below.
  auto post = HttpClient::StartPost({failing.BaseUrl() + "user/d1/save", {}, R"({"Email":"private@example.org"})"});
  RunToEnd(*post);
  EXPECT_FALSE(post->Response().Succeeded());
  const std::string log = AllLogLines();
  // A failed POST is logged with its method, address and status, which is enough to find it
  // without the body.
  EXPECT_NE(log.find("POST " + failing.BaseUrl() + "user/d1/save failed: HTTP 500"), std::string::npos) << log;
  EXPECT_EQ(log.find("private@example.org"), std::string::npos) << log;

  SilentListener silent;
  auto abandoned = HttpClient::StartPost({silent.BaseUrl() + "user/d1/save", {}, "{}", std::chrono::seconds(60)});
  // One step gets the request under way, so what is abandoned is a request in progress and not one
  // that was merely created.
  abandoned->Poll();
  EXPECT_FALSE(abandoned->IsDone());
  abandoned.reset();  // closes the connection without waiting for the minute
  EXPECT_EQ(AllLogLines(), "") << "an abandoned request is not a failure to report";
}

}  // namespace
}  // namespace game
