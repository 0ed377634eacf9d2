// How a web request ended: the answer, or the platform's text of why there is none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/http_request.h"

namespace game {

struct HttpResponse {
  long Status = 0;                  // the HTTP status; 0 when no answer came (no connection, time limit)
  std::string Body;
  std::vector<HttpHeader> Headers;  // as received, names in their sent case
  std::string Error;                // why the request failed ("Timeout was reached", "HTTP 403 ...", "the server
                                    // sent too much"); "" if it did not

  // An answer with a 2xx status: anything else (no answer, redirects, HTTP errors) is a failed request.
  bool Succeeded() const { return Error.empty(); }
  // The value of the first header named name, compared without letter case; none when absent.
  std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace game
