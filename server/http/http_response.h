// An answer as the routes give it; the HTTP layer adds the framing headers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpResponse {
  int Status = 200;
  std::string Body;
  // Instead of Body, when not empty: bytes kept elsewhere (a cached record's ready answer), sent as they are;
  // the owner keeps them alive until they are written.
  std::string_view SharedBody;
  std::shared_ptr<const void> SharedBodyOwner;
  std::string ContentType = "application/json";
  std::vector<std::pair<std::string, std::string>> Headers;
  // The route's pattern for the access log ("user/{device}/save"): never the device, a name or a secret.
  std::string Route = "-";
  // Set when the answer is made later, elsewhere (a passphrase hash on threads of its own): the HTTP layer
  // then sends nothing of this response but calls this once, with the function that sends the answer
  // (callable once, from any thread), so the thread that made this response is free at once.
  std::function<void(std::function<void(HttpResponse)> send)> Later;
};

}  // namespace server
