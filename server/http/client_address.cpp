/*
 * Brings address text to one spelling, reduces it to the network that limits count, and walks the
 * forwarded list back from the peer to the client. Proxies are matched by plain string comparison,
 * so the peer and the proxy list must already be canonical. Entries from the headers go through
 * CanonicalAddress before they are compared.
 */
#include "server/http/client_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace server {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

template <typename Address>
std::string Text(int family, const Address& address) {
  char text[INET6_ADDRSTRLEN];
  return inet_ntop(family, &address, text, sizeof text);
}

}  // namespace

std::optional<std::string> CanonicalAddress(std::string_view text) {
  // INET6_ADDRSTRLEN counts the closing null, so text of that length or more cannot be an address.
  if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  const std::string terminated(text);
  in_addr v4{};
  if (inet_pton(AF_INET, terminated.c_str(), &v4) == 1) return Text(AF_INET, v4);
  in6_addr v6{};
  if (inet_pton(AF_INET6, terminated.c_str(), &v6) != 1) return std::nullopt;
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    std::memcpy(&v4, v6.s6_addr + 12, sizeof v4);
    return Text(AF_INET, v4);
  }
  return Text(AF_INET6, v6);
}

std::string NetworkOf(const std::string& canonicalAddress) {
  in6_addr v6{};
  // IPv4 text fails this parse and comes back unchanged.
  if (inet_pton(AF_INET6, canonicalAddress.c_str(), &v6) != 1) return canonicalAddress;
  // Clears the low 64 bits: 2001:db8:1:2::7 becomes 2001:db8:1:2::/64.
  std::fill(v6.s6_addr + 8, v6.s6_addr + 16, 0);
  return Text(AF_INET6, v6) + "/64";
}

base::Result<std::string> ClientAddress(const std::string& peer, const std::vector<std::string_view>& forwardedFor,
                                        const std::vector<std::string>& trustedProxies) {
  const auto trusted = [&](const std::string& address) {
    return std::find(trustedProxies.begin(), trustedProxies.end(), address) != trustedProxies.end();
  };
  std::string client = peer;
  for (auto header = forwardedFor.rbegin(); header != forwardedFor.rend() && trusted(client); ++header) {
    std::string_view rest = *header;
    while (trusted(client)) {
      const size_t comma = rest.rfind(',');
      const auto address = CanonicalAddress(Trimmed(comma == std::string_view::npos ? rest : rest.substr(comma + 1)));
      // An empty entry, such as a trailing comma leaves, is an error too.
      if (!address) return base::Error::BadArgument("the X-Forwarded-For header from the proxy is malformed");
      client = *address;
      // This header is used up; while client is still a trusted proxy, the outer loop goes on with
      // the header before it.
      if (comma == std::string_view::npos) break;
      rest = rest.substr(0, comma);
    }
  }
  return client;
}

}  // namespace server
