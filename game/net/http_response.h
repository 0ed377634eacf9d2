// How a web request ended: the answer, or the platform's text of why there is none.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/http_request.h"

namespace game {

// The largest answer taken, by every transport: a record fetch carries the record (at most 1 MiB) inside the
// "Datas" string, where each quote and backslash takes an escape, so up to about twice that; the catalogue is
// under 100 KB. More is no answer of the web API (a broken or hostile server, a body without end), so the
// request ends there, failed as "the server sent too much", instead of holding it all.
constexpr size_t MaxAnswerBytes = 4 << 20;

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
