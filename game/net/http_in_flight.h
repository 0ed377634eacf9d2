// A request under way (the save's POST, the reward checks' GETs): started by HttpClient, moved on by Poll()
// between frames without ever blocking, and abandoned (the connection closed, no answer waited for) when
// destroyed unfinished. Each is its own request with its own copy of the body, so several may be in flight.
// The desktop's run on curl's multi interface (CurlInFlight), the browser's on its fetch (net/web/).
//   auto post = HttpClient::StartPost(request);
//   while (!post->IsDone()) { post->Poll(); co_await engine::NextFrame{}; }
#pragma once

#include "game/net/http_response.h"

namespace game {

class HttpInFlight {
 public:
  HttpInFlight() = default;
  HttpInFlight(const HttpInFlight&) = delete;
  HttpInFlight& operator=(const HttpInFlight&) = delete;
  virtual ~HttpInFlight() = default;

  // Sends and receives what can be sent and received now; returns at once.
  virtual void Poll() = 0;
  bool IsDone() const { return Done; }
  // How the request ended; meaningful once IsDone().
  const HttpResponse& Response() const { return Result; }

 protected:
  void End(HttpResponse response) {
    Result = std::move(response);
    Done = true;
  }

 private:
  bool Done = false;
  HttpResponse Result;
};

}  // namespace game
