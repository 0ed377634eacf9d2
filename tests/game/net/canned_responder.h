// A tiny HTTP server on a free loopback port that answers every request with one canned answer and keeps
// what it received: for answers the real server never gives ({"Datas": "5"}, a 500) and for looking at the
// requests themselves. One request per connection.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/net/http_request.h"

namespace game::testing {

struct CannedAnswer {
  int Status = 200;
  std::string Body;
  std::vector<HttpHeader> Headers;
  // The body is sent over and over, with no Content-Length, until the client hangs up: a body without end
  // (it ends after 64 MiB, so a client that takes it all still finishes).
  bool Endless = false;
};

struct ReceivedRequest {
  std::string Method;
  std::string Target;  // the path as sent, "/api/items"
  std::vector<HttpHeader> Headers;
  std::string Body;
  // The value of the header named name, compared without letter case.
  std::optional<std::string> Header(std::string_view name) const;
};

class CannedResponder {
 public:
  explicit CannedResponder(CannedAnswer answer = {});
  ~CannedResponder();
  CannedResponder(const CannedResponder&) = delete;
  CannedResponder& operator=(const CannedResponder&) = delete;

  void SetAnswer(CannedAnswer answer);
  std::string BaseUrl() const;  // http://127.0.0.1:PORT/api/
  std::vector<ReceivedRequest> Requests() const;

 private:
  void Serve();
  void AnswerOne(int connection);

  int Listener = -1;
  int Port = 0;
  std::atomic<bool> Stopping{false};
  mutable std::mutex Lock;
  CannedAnswer Answer;
  std::vector<ReceivedRequest> Received;
  std::thread Server;
};

}  // namespace game::testing
