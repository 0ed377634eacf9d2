// One web request as the game starts it: everything is copied into the request, so the caller may change
// or drop its own values at once.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace game {

using HttpHeader = std::pair<std::string, std::string>;  // name, value

struct HttpRequest {
  std::string Url;
  std::vector<HttpHeader> Headers;
  std::string Body;  // sent as raw bytes by a POST; unused by a GET
  // After this long the request is given up and counts as failed (connecting and answering included).
  std::chrono::milliseconds TimeLimit{10000};
};

}  // namespace game
