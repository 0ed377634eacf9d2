/*
 * Gathers the web API settings from flags, environment, client.json and defaults, and checks each
 * before it reaches the ApiConfig. LoadApiConfig reads client.json once, then looks up one setting
 * after another with Find, which also reports where the value stood so that an error can point
 * there. The first unusable setting ends the load, so a caller gets a complete configuration or
 * none. The key is the one setting without a built-in value: its file must be readable even when
 * everything else is left to the defaults.
 */
#include "game/net/api_config.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "engine/platform/page_origin.h"
#include "engine/platform/whole_file.h"
#include "game/net/client_settings_file.h"
#include "game/net/header_text.h"

namespace game {

namespace {

// Ten minutes. The error text in LoadApiConfig spells out 600 as well, so the two must change
// together.
constexpr double LongestTimeLimitSeconds = 600;

// Name serves both as the flag without its dashes and as the key in client.json; Variable is the
// environment's name for the same setting.
struct Setting {
  const char* Name;
  const char* Variable;
};
constexpr Setting Server{"server", "TIERLANDS_SERVER"};
constexpr Setting ApiKeyFile{"api-key-file", "TIERLANDS_API_KEY_FILE"};
constexpr Setting DeviceId{"device-id", "TIERLANDS_DEVICE_ID"};
constexpr Setting TimeLimit{"request-time-limit", "TIERLANDS_REQUEST_TIME_LIMIT"};

// A setting's value and where it was found, for the error messages.
struct Found {
  std::string Value;
  std::string Origin;
  // Tells LoadApiConfig which folder a relative key file is taken from.
  bool FromFile = false;
};

using FileValues = ClientSettingsFile;

// Returns the first source that has the setting, without judging the value. An empty flag or an
// empty text in client.json counts as found and hides the later sources; the caller refuses it.
std::optional<Found> Find(const Setting& setting, const ApiConfigSources& sources, const FileValues& file,
                          const std::filesystem::path& filePath) {
  if (const auto flag = sources.Flags.find(setting.Name); flag != sources.Flags.end()) {
    return Found{flag->second, std::string("--") + setting.Name};
  }
  if (sources.Environment) {
    // A variable set to nothing counts as not set, so the search goes on to client.json.
    if (const char* value = sources.Environment(setting.Variable); value && *value) {
      return Found{value, setting.Variable};
    }
  }
  if (const auto value = file.find(setting.Name); value != file.end()) {
    return Found{value->second, std::string(setting.Name) + " in " + filePath.string(), true};
  }
  return std::nullopt;
}

// Compares the exact text, without resolving names: another spelling of this machine, such as
// "LOCALHOST", does not count. The IPv6 form keeps its brackets, as HostOf returns it.
bool IsLoopbackHost(std::string_view host) { return host == "127.0.0.1" || host == "[::1]" || host == "localhost"; }

// A page's client talks to the server it came from, over what brought the page: https:// would add nothing the
// page itself did not already travel without.
bool IsPageServer(std::string_view url) {
  const std::optional<std::string> origin = engine::PageOrigin();
  // The slash makes the origin match as a whole: without it an origin ending in ":80" would also
  // match a server on ":8080".
  return origin && url.starts_with(*origin + "/");
}

// The key in file, or what is wrong with the file.
base::Result<std::string> ReadApiKey(const std::filesystem::path& file) {
  const base::Result<std::string> text = engine::WholeFile::Read(file);
  if (!text) return text.Error();
  // A view into text, trimmed in place; the copy is made only for the return.
  std::string_view key = text.Value();
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!key.empty() && isSpace(key.front())) key.remove_prefix(1);
  while (!key.empty() && isSpace(key.back())) key.remove_suffix(1);
  // Only the ends were trimmed, so a file with two lines of text fails here. The error names the
  // file and leaves its content out.
  if (!IsHeaderToken(key)) {
    return base::Error::BadContent(file.string() + " must hold one key of printable characters without spaces");
  }
  return std::string(key);
}

// "[::1]:8080" -> "[::1]", "127.0.0.1:8080" -> "127.0.0.1".
std::string_view HostOf(std::string_view authority) {
  // With no closing bracket find gives npos, and npos + 1 wraps to 0: the host becomes empty,
  // which is not a loopback host.
  if (authority.starts_with('[')) return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

}  // namespace

base::Result<> IsUsableBaseUrl(std::string_view url) {
  const auto refuse = [](std::string reason) -> base::Result<> { return base::Error::BadArgument(std::move(reason)); };
  const bool secure = url.starts_with("https://");
  if (!secure && !url.starts_with("http://")) return refuse("must start with https:// (or http:// to this machine)");
  const std::string_view rest = url.substr(secure ? 8 : 7);
  const std::string_view authority = rest.substr(0, rest.find('/'));
  if (authority.empty()) return refuse("names no host");
  // Must come before the host is judged: HostOf cuts at the first colon, so in "localhost:x@other"
  // it would take the user name for the host.
  if (authority.find('@') != std::string_view::npos) return refuse("must not hold a user name or password");
  if (url.find_first_of("?# \t\r\n") != std::string_view::npos) return refuse("must not hold a query, fragment or space");
  // Looks at the path alone, so a host whose name ends in "api" does not pass for one. Routes are
  // appended directly to the base URL, which is why the final slash is required.
  if (!rest.substr(authority.size()).ends_with("api/")) return refuse("must have a path that ends with \"api/\"");
  if (!secure && !IsLoopbackHost(HostOf(authority)) && !IsPageServer(url)) {
    return refuse("must use https:// for any host but this machine");
  }
  return {};
}

base::Result<ApiConfig> LoadApiConfig(const ApiConfigSources& sources) {
  const std::filesystem::path filePath = sources.DataFolder / "client.json";
  auto file = ReadClientSettingsFile(sources.DataFolder);
  // A settings file that cannot be used ends the load even when the flags would have given every
  // setting.
  if (!file) return file.Error();
  const auto& fileValues = file.Value();
  const auto find = [&](const Setting& setting) { return Find(setting, sources, fileValues, filePath); };

  ApiConfig config;
  if (const auto server = find(Server)) {
    if (base::Result<> usable = IsUsableBaseUrl(server->Value); !usable) {
      return base::Error::BadArgument("the server address (" + server->Origin + ") " + usable.Error().Message);
    }
    config.BaseUrl = server->Value;
  }

  std::filesystem::path keyFile = sources.DataFolder / "api-key";
  std::string keyOrigin = "the default key file";
  if (const auto given = find(ApiKeyFile)) {
    if (given->Value.empty()) return base::Error::BadArgument("the API key file (" + given->Origin + ") is empty");
    // A path from client.json is joined to the data folder, where an absolute path replaces the
    // folder. A path from a flag or the environment is used as given, so a relative one starts at
    // the working directory.
    keyFile = given->FromFile ? sources.DataFolder / given->Value : std::filesystem::path(given->Value);
    keyOrigin = given->Origin;
  }
  base::Result<std::string> key = ReadApiKey(keyFile);
  if (!key) {
    // Keeps the kind of the underlying error and only rewrites its message, so callers can still
    // tell an unreadable file from bad content.
    return base::Error{key.Error().Kind, "no API key (" + keyOrigin + "): " + key.Error().Message +
                                             "; give the key file with --api-key-file, TIERLANDS_API_KEY_FILE or "
                                             "\"api-key-file\" in " + filePath.string()};
  }
  config.ApiKey = std::move(key.Value());

  if (const auto device = find(DeviceId)) {
    if (device->Value.empty()) return base::Error::BadArgument("the device id (" + device->Origin + ") is empty");
    config.DeviceId = device->Value;
  }

  if (const auto limit = find(TimeLimit)) {
    const std::optional<double> given = base::ReadDecimal(limit->Value);
    const double seconds = given.value_or(0);
    // Text that is no number has become 0 and fails here too. Written as "not above 0" so that
    // NaN, which compares false with everything, is refused as well.
    if (!(seconds > 0) || seconds > LongestTimeLimitSeconds) {
      return base::Error::BadArgument("the request time limit (" + limit->Origin + ") must be a number of seconds " +
                                      "above 0 and at most 600; got \"" + limit->Value + "\"");
    }
    // Rounds to whole milliseconds, 2.5 giving 2500. A tiny limit such as 0.0004 would round to 0,
    // so it is raised to 1.
    config.RequestTimeLimit = std::chrono::milliseconds(std::max<int64_t>(1, std::llround(seconds * 1000)));
  }
  return config;
}

}  // namespace game
