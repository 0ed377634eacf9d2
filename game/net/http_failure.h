// How a failed web request is told, the same for every transport: the response gets its reason, and the
// error log a line with the method, the address and that reason; never a header value or a body beyond a
// refusing server's short answer.
#pragma once

#include <string>
#include <string_view>

#include "game/net/http_response.h"

namespace game {

// "HTTP 403", followed by the server's answer when it is short and printable ({"Error":"wrong device-secret"}).
std::string StatusReason(long status, std::string_view answer);

// response with Error set to reason, after logging "web request METHOD URL failed: REASON".
HttpResponse FailedRequest(HttpResponse response, std::string_view method, std::string_view url, std::string reason);

}  // namespace game
