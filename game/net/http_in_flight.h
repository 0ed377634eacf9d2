// A request under way on curl's multi interface (a save's POST, a check's GET): started by its constructor,
// moved on by Poll() without ever blocking, and abandoned (the connection closed, no answer waited for) when
// destroyed unfinished. Each is its own request with its own copy of the body, so several may be in flight.
// The game's requests are all moved on by one pump (ApiConnect::Pump), once before every frame:
//   for (auto& request : inFlight) request->Poll();   // then the ended ones hand over their Response()
#pragma once

#include <curl/curl.h>

#include <memory>

#include "game/net/curl_transfer.h"

namespace game {

class HttpInFlight {
 public:
  HttpInFlight(HttpRequest request, CurlTransfer::Method method);
  HttpInFlight(const HttpInFlight&) = delete;
  HttpInFlight& operator=(const HttpInFlight&) = delete;
  ~HttpInFlight();

  // Sends and receives what can be sent and received now; returns at once.
  void Poll();
  bool IsDone() const { return Done; }
  // How the request ended; meaningful once IsDone().
  const HttpResponse& Response() const { return Result; }

 private:
  void End(HttpResponse response);

  std::unique_ptr<CurlTransfer> Transfer;
  CURLM* Multi = nullptr;
  bool Done = false;
  HttpResponse Result;
};

}  // namespace game
