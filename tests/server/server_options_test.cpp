/*
 * Checks how command-line arguments and environment variables become the server's options: the
 * defaults, which source wins, how values are normalised and which are refused. The tests go
 * through Parse, which answers variable lookups from a map, so a test states the whole environment
 * it depends on. Parsing fails when no data folder can be worked out, so tests about other
 * settings supply HOME as well. Accepted input is checked field by field, and refused values by
 * the error's kind and the setting its message names.
 */
#include "server/server_options.h"

#include <gtest/gtest.h>

#include <map>

namespace server {
namespace {

base::Result<ServerOptions> Parse(const std::vector<std::string>& arguments,
                                  const std::map<std::string, std::string>& environment = {}) {
  // A variable missing from the map is reported as nullptr, as getenv does, which keeps unset
  // apart from set but empty. The pointer returned otherwise points into `environment`, which
  // stays alive until the parse is over.
  return ParseServerOptions(arguments, [&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

TEST(ServerOptions, DefaultsFollowTheDataDir) {
  // With both variables set, XDG_DATA_HOME decides the data folder and HOME is not used. The API
  // key file follows from that folder, as no path is given for it.
  const auto parsed = Parse({}, {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/op"}});
  ASSERT_TRUE(parsed) << parsed.Error().Message;
  const auto& options = parsed.Value();
  EXPECT_EQ(options.Host, "127.0.0.1");
  EXPECT_EQ(options.Port, 8080);
  EXPECT_EQ(options.DataDir, "/data/tierlands-server");
  EXPECT_EQ(options.ApiKeyFile, "/data/tierlands-server/api-key");
  EXPECT_TRUE(options.Storage.empty());
  EXPECT_FALSE(options.LastVersion);

  EXPECT_EQ(Parse({}, {{"HOME", "/home/op"}}).Value().DataDir,
            "/home/op/.local/share/tierlands-server");
  EXPECT_FALSE(Parse({}, {})) << "no data dir at all is an error";
}

TEST(ServerOptions, FlagsWinOverEnvironmentVariables) {
  // Covers both spellings, --flag=value and --flag value. TIERLANDS_LISTEN loses to --listen,
  // while the thread count and key file have no flag here and so come from their variables. The
  // words left after the flags become the command.
  const auto parsed = Parse({"--listen=[::1]:9000", "--last-version", "1.10", "--free-record-kib", "8", "record", "get",
                             "abcdefgh"},
                            {{"HOME", "/h"}, {"TIERLANDS_LISTEN", "127.0.0.1:1"}, {"TIERLANDS_THREADS", "3"},
                             {"TIERLANDS_API_KEY_FILE", "/keys/k"}, {"TIERLANDS_LARGE_RECORD_MIB_PER_HOUR", "2"}});
  ASSERT_TRUE(parsed) << parsed.Error().Message;
  const auto& options = parsed.Value();
  // The brackets only separate an IPv6 address from its port and are not kept in the host.
  EXPECT_EQ(options.Host, "::1");
  EXPECT_EQ(options.Port, 9000);
  EXPECT_EQ(options.Threads, 3);
  // The version stays text: read as a number, 1.10 would turn into 1.1.
  EXPECT_EQ(options.LastVersion, "1.10");
  EXPECT_EQ(options.ApiKeyFile, "/keys/k");
  // The settings are given in KiB and MiB but held in bytes: 8 KiB is 8192 and 2 MiB is 2097152.
  EXPECT_EQ(options.LargeRecords.FreeBytes, 8u << 10);
  EXPECT_EQ(options.LargeRecords.TotalBytesPerHour, 2 << 20);
  EXPECT_EQ(options.Command, (std::vector<std::string>{"record", "get", "abcdefgh"}));
}

TEST(ServerOptions, TrustedProxiesAreRepeatableOrAListAndTheCommandLineReplacesTheEnvironment) {
  const std::map<std::string, std::string> environment{{"HOME", "/h"}, {"TIERLANDS_TRUSTED_PROXY", "10.9.9.9,10.9.9.8"}};
  EXPECT_TRUE(Parse({}, {{"HOME", "/h"}}).Value().TrustedProxies.empty()) << "none by default";
  EXPECT_EQ(Parse({}, environment).Value().TrustedProxies, (std::vector<std::string>{"10.9.9.9", "10.9.9.8"}));
  // The first value is itself a list, with a space after its comma, and the second flag adds to
  // it. Neither address from the environment is in the result. An IPv4 address written in IPv6
  // form is reduced to plain IPv4, and 2001:DB8::0:1 to its short lower-case form.
  const auto parsed = Parse({"--trusted-proxy", "10.0.0.1, ::ffff:10.0.0.2", "--trusted-proxy=2001:DB8::0:1"}, environment);
  ASSERT_TRUE(parsed) << parsed.Error().Message;
  EXPECT_EQ(parsed.Value().TrustedProxies, (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "2001:db8::1"}))
      << "kept in the form the peer's address is compared in";
}

TEST(ServerOptions, BadValuesNameTheFlag) {
  struct Case {
    std::vector<std::string> Arguments;
    std::map<std::string, std::string> Environment;
    const char* Named;
  };
  // `Named` is text the message must contain, so a bad environment value is reported under its
  // variable, not under the flag. The last row is refused although the hosts differ, because 8080
  // is the default port of --listen.
  const Case cases[] = {
      {{"--listen", "8080"}, {}, "--listen"},
      {{"--listen", "127.0.0.1:70000"}, {}, "--listen"},
      {{"--last-version", "1.4beta"}, {}, "--last-version"},
      {{"--last-version", "1."}, {}, "--last-version"},
      {{"--threads", "0"}, {}, "--threads"},
      {{"--save-rate", "fast"}, {}, "--save-rate"},
      {{"--storage-wait", "5"}, {}, "--storage-wait"},
      {{"--free-record-kib", "0"}, {}, "--free-record-kib"},
      {{"--large-record-mib-per-address", "0"}, {}, "--large-record-mib-per-address"},
      {{"--large-record-mib-per-hour", "0.5"}, {}, "--large-record-mib-per-hour"},
      {{"--storage"}, {}, "--storage needs a value"},
      {{"--colour", "red"}, {}, "unknown flag --colour"},
      {{"--trusted-proxy", "nginx"}, {}, "--trusted-proxy"},
      {{"--trusted-proxy", "10.0.0.0/8"}, {}, "--trusted-proxy"},
      {{"--trusted-proxy", "10.0.0.1,"}, {}, "--trusted-proxy"},
      {{"--trusted-proxy", "10.0.0.1:80"}, {}, "--trusted-proxy"},
      {{}, {{"TIERLANDS_LISTEN", "nowhere"}}, "TIERLANDS_LISTEN"},
      {{"--metrics-listen", "9464"}, {}, "--metrics-listen must be HOST:PORT"},
      {{"--metrics-listen", "0.0.0.0:8080"}, {}, "must not be the port of --listen"},
  };
  for (const auto& c : cases) {
    auto environment = c.Environment;
    // Without a home folder each case would fail for want of a data folder, whatever its own
    // value.
    environment["HOME"] = "/h";
    const auto parsed = Parse(c.Arguments, environment);
    ASSERT_FALSE(parsed) << c.Named;
    EXPECT_EQ(parsed.Error().Kind, base::ErrorKind::BadArgument);
    EXPECT_NE(parsed.Error().Message.find(c.Named), std::string::npos) << parsed.Error().Message;
  }
}

TEST(ServerOptions, MetricsAreOffUnlessAnAddressIsGiven) {
  struct Case {
    std::vector<std::string> Arguments;
    std::map<std::string, std::string> Environment;
    // An empty Port means metrics are off, which differs from port 0, a port that was given.
    std::optional<uint16_t> Port;
    const char* Host;
  };
  // "localhost" is turned into an address, and "off" on the command line overrides an address set
  // in the environment.
  const Case cases[] = {
      {{}, {}, std::nullopt, ""},
      {{"--metrics-listen", "localhost:9464"}, {}, 9464, "127.0.0.1"},
      {{"--metrics-listen", "[::1]:0"}, {}, 0, "::1"},
      {{"--metrics-listen", "off"}, {{"TIERLANDS_METRICS_LISTEN", "127.0.0.1:9464"}}, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    auto environment = c.Environment;
    environment["HOME"] = "/h";
    const auto parsed = Parse(c.Arguments, environment);
    ASSERT_TRUE(parsed) << parsed.Error().Message;
    EXPECT_EQ(parsed.Value().MetricsPort, c.Port);
    // Tests whether a port is present, not its value, so the host is checked for port 0 too.
    if (c.Port) {
      EXPECT_EQ(parsed.Value().MetricsHost, c.Host);
    }
  }
}

}  // namespace
}  // namespace server
