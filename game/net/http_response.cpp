/*
 * Looks up response headers by name in the order they were received.
 */
#include "game/net/http_response.h"

#include <algorithm>
#include <cctype>

namespace game {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  const auto sameName = [name](const HttpHeader& header) {
    // Giving both ends makes lengths count, so "Date" does not match "Date-Extra"; tolower needs
    // the unsigned cast for bytes above 0x7F.
    return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  const auto found = std::find_if(Headers.begin(), Headers.end(), sameName);
  if (found == Headers.end()) return std::nullopt;
  return found->second;
}

}  // namespace game
