// A request under way (a save's POST, a check's GET): started by HttpClient, moved on by Poll() without ever
// blocking, and abandoned (the connection closed, no answer waited for) when destroyed unfinished. Each is its
// own request with its own copy of the body, so several may be in flight. The desktop's run on curl's multi
// interface (CurlInFlight), the browser's on its fetch (net/web/). The game's requests are all moved on by one
// pump (ApiConnect::Pump), once before every frame:
//   for (auto& request : inFlight) request->Poll();   // then the ended ones hand over their Response()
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
