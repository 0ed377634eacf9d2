// An answer as the routes give it; the HTTP layer adds the framing headers.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace server {

struct HttpResponse {
  int Status = 200;
  std::string Body;
  std::string ContentType = "application/json";
  std::vector<std::pair<std::string, std::string>> Headers;
  // The route's pattern for the access log ("user/{device}/save"): never the device, a name or a secret.
  std::string Route = "-";
};

}  // namespace server
