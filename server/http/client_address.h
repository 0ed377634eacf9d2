// Who a request counts against, for the per-client limits (first contacts, account attempts): its client's
// network, an IPv4 address or an IPv6 /64 (one subscriber is given a whole /64, so one address of it says
// nothing). Behind a reverse proxy every peer is the proxy, so a peer named as a trusted proxy may say in
// X-Forwarded-For who its client is; what any other peer says there is not read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace server {

// An IPv4 or IPv6 address in one canonical text ("192.0.2.7", "2001:db8::7"; an IPv4-mapped IPv6 address as
// its IPv4 form), or none when the text is not exactly an address (no port, brackets or zone).
std::optional<std::string> CanonicalAddress(std::string_view text);

// The network the limits count for a canonical address: an IPv4 address itself, an IPv6 address's /64
// ("2001:db8:1:2::/64").
std::string NetworkOf(const std::string& canonicalAddress);

// The client address of a request whose peer (canonical) sent these X-Forwarded-For values (every such
// header, in order, read as one comma list). The peer itself, unless it is one of the trusted proxies
// (canonical): then the right-most listed address that is not itself a trusted proxy, the left-most when
// all are, the peer when there is no header. Each proxy appends the address it was reached from, so the
// entries left of the first untrusted one are the client's own words and are never read. An error when an
// entry that is read is not an address.
base::Result<std::string> ClientAddress(const std::string& peer, const std::vector<std::string_view>& forwardedFor,
                                        const std::vector<std::string>& trustedProxies);

}  // namespace server
