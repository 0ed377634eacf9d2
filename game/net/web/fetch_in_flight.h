// A request on the browser's fetch: the page's HttpInFlight. The browser carries it while the game draws its
// frames; Poll() takes the answer once the browser has it all. The same rules as the desktop's: no redirect
// followed, the request's time limit (connecting and answering included), and an answer larger than
// MaxAnswerBytes (http_response.h) is cut off and fails as "the server sent too much".
#pragma once

#include <cstddef>

#include "game/net/http_in_flight.h"
#include "game/net/http_request.h"

namespace game {

class FetchInFlight final : public HttpInFlight {
 public:
  FetchInFlight(HttpRequest request, bool post);
  // An unfinished request is aborted: the browser closes it and its answer is dropped.
  ~FetchInFlight() override;

  void Poll() override;

 private:
  HttpRequest Request;
  bool Post;
  int Id = 0;  // the page's handle on the request
};

}  // namespace game
