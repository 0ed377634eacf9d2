/*
 * Words the reason for a failed request and logs it, so that the response's Error and the log line
 * carry the same text.
 */
#include "game/net/http_failure.h"

#include <algorithm>

#include "base/ascii_space.h"
#include "engine/platform/error_log.h"

namespace game {

namespace {
constexpr size_t MaxLoggedAnswer = 200;
}  // namespace

std::string StatusReason(long status, std::string_view answer) {
  answer = base::TrimAsciiSpace(answer);
  std::string reason = "HTTP " + std::to_string(status);
  // The cast lets UTF-8 bytes pass where char is signed; line breaks and tabs still count as
  // unprintable.
  const bool printable =
      std::all_of(answer.begin(), answer.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
  // An answer of 200 bytes is quoted; one of 201 leaves just "HTTP 500".
  if (!answer.empty() && answer.size() <= MaxLoggedAnswer && printable) reason += " " + std::string(answer);
  return reason;
}

HttpResponse FailedRequest(HttpResponse response, std::string_view method, std::string_view url, std::string reason) {
  response.Error = std::move(reason);
  engine::ErrorLog::Write("web request " + std::string(method) + " " + std::string(url) + " failed: " + response.Error);
  return response;
}

}  // namespace game
