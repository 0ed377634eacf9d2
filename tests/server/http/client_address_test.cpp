// Which address a request counts against: the peer's, or behind trusted proxies the client they name.
#include "server/http/client_address.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(ClientAddress, AddressesHaveOneTextAndIpv6CountsByItsSlash64) {
  struct Case {
    const char* Text;
    // Empty where the text is refused. In the second row the zeros form two runs of equal length,
    // groups three and four and groups six and seven; the first run becomes the "::". The network
    // then keeps the first four of the eight groups.
    std::optional<std::string> Canonical;
    const char* Network;
  } cases[] = {
      {"192.0.2.7", "192.0.2.7", "192.0.2.7"},
      {"2001:DB8:0:0:1::7", "2001:db8::1:0:0:7", "2001:db8::/64"},
      {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
      {"::ffff:192.0.2.7", "192.0.2.7", "192.0.2.7"},
      {"::1", "::1", "::/64"},
      {"192.0.2.7:443", std::nullopt, ""},
      {"[2001:db8::1]", std::nullopt, ""},
      {"fe80::1%eth0", std::nullopt, ""},
      {"192.0.2", std::nullopt, ""},
      {" 192.0.2.7", std::nullopt, ""},
      {"unknown", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(CanonicalAddress(c.Text), c.Canonical);
    // NetworkOf is given the canonical text, not the raw one, so a refused text has no network to
    // check.
    if (c.Canonical) {
      EXPECT_EQ(NetworkOf(*c.Canonical), c.Network);
    }
  }
}

// The list is read from the right, because each proxy appends the address it was called from.
// Trusted entries are skipped and the first other one is the client; what stands left of it is not
// even parsed, so garbage there does no harm, while garbage reached on the way refuses the
// request.
TEST(ClientAddress, OnlyATrustedProxyNamesTheClientAndTheRightMostUntrustedEntryCounts) {
  const std::vector<std::string> proxies{"10.0.0.1", "10.0.0.2", "2001:db8::a"};
  struct Case {
    const char* Scenario;
    std::string Peer;
    // One element per header, each of which may hold several entries parted by commas.
    std::vector<std::string_view> ForwardedFor;
    const char* Client;  // nullptr: refused
  } cases[] = {
      {"an untrusted peer's header is not read", "198.51.100.9", {"203.0.113.5"}, "198.51.100.9"},
      {"an untrusted peer's malformed header is not read either", "198.51.100.9", {"garbage"}, "198.51.100.9"},
      {"a trusted proxy names its client", "10.0.0.1", {"203.0.113.5"}, "203.0.113.5"},
      {"what the client wrote itself, left of its address, is never read", "10.0.0.1",
       {"1.1.1.1, garbage, 203.0.113.5"}, "203.0.113.5"},
      {"trusted hops are skipped from the right", "10.0.0.1", {"203.0.113.5, 10.0.0.2"}, "203.0.113.5"},
      {"several headers read as one list, in order", "10.0.0.1", {"198.51.100.1, 203.0.113.5", "10.0.0.2"},
       "203.0.113.5"},
      {"spaces and tabs around entries", "10.0.0.1", {" 203.0.113.5\t,10.0.0.2 "}, "203.0.113.5"},
      {"an IPv6 client, written any way", "2001:db8::a", {"2001:DB8:0::5"}, "2001:db8::5"},
      {"an IPv4-mapped client reads as IPv4", "10.0.0.1", {"::ffff:203.0.113.5"}, "203.0.113.5"},
      {"every hop trusted: the furthest", "10.0.0.1", {"10.0.0.2, 10.0.0.1"}, "10.0.0.2"},
      {"a trusted proxy with no header is the client", "10.0.0.1", {}, "10.0.0.1"},
      {"a malformed entry where it is read is refused", "10.0.0.1", {"203.0.113.5, garbage"}, nullptr},
      {"an address with a port is malformed", "10.0.0.1", {"203.0.113.5:4711"}, nullptr},
      {"an empty entry is malformed", "10.0.0.1", {"203.0.113.5,"}, nullptr},
      {"a malformed entry behind a trusted hop is refused", "10.0.0.1", {"unknown, 10.0.0.2"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Scenario);
    const auto client = ClientAddress(c.Peer, c.ForwardedFor, proxies);
    if (!c.Client) {
      ASSERT_FALSE(client);
      // The message has to name the header, so that whoever reads it knows which part of the
      // request was refused.
      EXPECT_NE(client.Error().Message.find("X-Forwarded-For"), std::string::npos) << client.Error().Message;
      continue;
    }
    ASSERT_TRUE(client) << client.Error().Message;
    EXPECT_EQ(client.Value(), c.Client);
  }
}

}  // namespace
}  // namespace server
