/*
 * Looks up an answer's header by name, so "Content-Type" and "content-type" match.
 */
#include "game/net/http_response.h"

#include <algorithm>
#include <cctype>

namespace game {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  const auto sameName = [name](const HttpHeader& header) {
    return std::ranges::equal(header.first, name, [](char a, char b) {
      // tolower is undefined for negative values other than EOF, hence the casts for bytes above
      // 0x7F.
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  const auto found = std::ranges::find_if(Headers, sameName);
  if (found == Headers.end()) return std::nullopt;
  return found->second;
}

}  // namespace game
