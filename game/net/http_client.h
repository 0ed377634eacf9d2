// The game's HTTP client for the web API: libcurl on the desktop (curl_in_flight.cpp), the browser's fetch in
// a page (net/web/). Only http and https are spoken, redirects are not followed (an answer with a 3xx status is
// a failed request), and every request gives up after its TimeLimit. Main thread only.
#pragma once

#include <memory>

#include "game/net/http_in_flight.h"
#include "game/net/http_request.h"
#include "game/net/http_response.h"

namespace game {

class HttpClient {
 public:
  // Start a POST of request.Body, or a GET, and return at once; the caller steps it with Poll(). A failure
  // (no answer, time limit, a status outside 2xx) is logged and ends the request with Error set.
  static std::unique_ptr<HttpInFlight> StartPost(HttpRequest request);
  static std::unique_ptr<HttpInFlight> StartGet(HttpRequest request);
};

}  // namespace game
