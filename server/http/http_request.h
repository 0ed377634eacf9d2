// A request as the routes see it: the HTTP layer fills it and keeps Beast to itself.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
  std::string Method;  // "GET", "POST", …
  std::string Target;  // the raw request target, "/api/user/abc/save?x=1"
  std::vector<std::pair<std::string, std::string>> Headers;  // names in lower case
  std::string Body;
  // Who sent it, for per-client limits: the IPv4 address, or the IPv6 /64 network (what one subscriber
  // holds), as text; behind a trusted proxy, its client's (see client_address.h).
  std::string ClientNetwork;

  // The first header of that name (given in lower case), or none.
  const std::string* Header(std::string_view lowerName) const {
    for (const auto& [name, value] : Headers) {
      if (name == lowerName) return &value;
    }
    return nullptr;
  }
};

}  // namespace server
