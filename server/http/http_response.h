// An answer as the routes give it; the HTTP layer adds the framing headers.
#pragma once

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
};

}  // namespace server
