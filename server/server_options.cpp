/*
 * Turns the environment and the command line into one ServerOptions, or into the first error met.
 * Both sources go through the same Apply, the environment first and the flags after it, so a
 * flag's value overwrites the variable's; the trusted proxies are a list and are cleared instead.
 * Defaults that depend on other settings, the data dir and then the key file inside it, are filled
 * in once both sources have been read, and the two ports are compared last. One table of flags
 * drives the environment pass, the check for unknown flags and the help text.
 */
#include "server/server_options.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/flag_reader.h"
#include "server/http/client_address.h"

namespace server {

namespace {

struct Flag {
  const char* Name;  // without the leading "--"
  const char* Variable;
  const char* Help;
};

// A new flag needs a row here and a branch in Apply under the same name. Without the row the
// command line refuses it as unknown; without the branch its value is accepted and stored nowhere.
// The environment is read and the help printed in this order.
constexpr Flag Flags[] = {
    {"listen", "TIERLANDS_LISTEN", "HOST:PORT to listen on (default 127.0.0.1:8080; [::1]:8080 for IPv6)"},
    {"data-dir", "TIERLANDS_DATA_DIR", "folder of the SQLite file and the API key (default $XDG_DATA_HOME/tierlands-server)"},
    {"storage", "TIERLANDS_STORAGE", "sqlite:PATH or postgresql://… (default the SQLite file records.sqlite3 in the data dir)"},
    {"catalogue", "TIERLANDS_CATALOGUE", "the item catalogue to serve (default the repository's data/catalogue.json)"},
    {"last-version", "TIERLANDS_LAST_VERSION", "the published app version for the \"last-version\" remote setting, as 1.4"},
    {"api-key-file", "TIERLANDS_API_KEY_FILE", "file holding the API key, made with a random key on first run (default DATA_DIR/api-key)"},
    {"threads", "TIERLANDS_THREADS", "network threads (default one per core this process may run on)"},
    {"access-log", "TIERLANDS_ACCESS_LOG", "- for standard output (default: the journal under systemd), off, or a file to append to"},
    {"save-rate", "TIERLANDS_SAVE_RATE", "saves per second allowed to one device, bursts of three times it (default 20)"},
    {"storage-wait", "TIERLANDS_STORAGE_WAIT", "milliseconds a request may wait for the storage before a 503 (default 2000)"},
    {"record-cache", "TIERLANDS_RECORD_CACHE", "MiB of recently used records kept in memory to answer fetches and unchanged saves, 0 for none (default 256)"},
    {"new-devices-per-address", "TIERLANDS_NEW_DEVICES_PER_ADDRESS",
     "first contacts of new devices per minute from one client address or IPv6 /64 (default 30)"},
    {"new-devices-per-minute", "TIERLANDS_NEW_DEVICES_PER_MINUTE", "first contacts of new devices per minute in all (default 600)"},
    {"metrics-listen", "TIERLANDS_METRICS_LISTEN",
     "HOST:PORT serving the Prometheus metrics at /metrics, never the public port (default off)"},
    {"free-record-kib", "TIERLANDS_FREE_RECORD_KIB", "KiB of a record as stored (packed) that never count against the hourly budgets below (default 16)"},
    {"large-record-mib-per-address", "TIERLANDS_LARGE_RECORD_MIB_PER_ADDRESS",
     "MiB an hour that records may store past the free KiB, from one client address or IPv6 /64 (default 32)"},
    {"large-record-mib-per-hour", "TIERLANDS_LARGE_RECORD_MIB_PER_HOUR",
     "MiB an hour that records may store past the free KiB, in all (default 256)"},
    {"web-root", "TIERLANDS_WEB_ROOT", "a folder served at / beside the API: the game's web build (build-web/site; default none)"},
    {"trusted-proxy", "TIERLANDS_TRUSTED_PROXY",
     "ADDR of a reverse proxy whose X-Forwarded-For names the client, for the per-address limits; repeatable, or a comma list (default none)"},
};

// Digits, optionally a point and more digits: "1", "1.4", "1.10".
bool IsDecimalVersion(std::string_view text) {
  // Only the first point splits the text: "1.4.2" leaves "4.2" as its second part, whose point is
  // no digit, so it is refused. "1." and ".4" fail on their empty part.
  const size_t point = text.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return point == std::string_view::npos ? digits(text) : digits(text.substr(0, point)) && digits(text.substr(point + 1));
}

bool ParsePort(std::string_view text, uint16_t& port) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The range is checked before the narrowing cast, which would turn 65536 into 0. The number must
  // also end where the text does, so "80a" is refused. Port 0 passes.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > 65535) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

// The whole text as a number from low to high, or none.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text, Number low, Number high) {
  // The type comes from the bounds the caller passes: 1 and 256 read an int, 1.0 and 1e6 a double.
  // So "2.5" is refused for threads but accepted for save-rate.
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The range test is a negated "inside" so that NaN, which from_chars can read into a double and
  // which fails both comparisons, is refused too.
  if (error != std::errc() || end != text.data() + text.size() || !(value >= low && value <= high)) return std::nullopt;
  return value;
}

// HOST:PORT or [IPV6]:PORT into host and port ("localhost" as 127.0.0.1); false when it is neither.
bool ParseAddress(const std::string& value, std::string& host, uint16_t& port) {
  // The last colon is the one before the port, since an IPv6 host has colons of its own:
  // "[::1]:8080" splits at index 5 into "[::1]" and "8080". Refusing a colon at index 0 keeps the
  // host non-empty for front() and back() below.
  const size_t colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string named = value.substr(0, colon);
  if (named.front() == '[') {
    if (named.back() != ']') return false;
    named = named.substr(1, named.size() - 2);
  }
  if (named == "localhost") named = "127.0.0.1";
  // The host is assigned only after the port has parsed, so a refused address changes neither
  // output.
  if (!ParsePort(std::string_view(value).substr(colon + 1), port)) return false;
  host = named;
  return true;
}

base::Result<> ApplyListen(ServerOptions& options, const std::string& value) {
  if (ParseAddress(value, options.Host, options.Port)) return {};
  return base::Error::BadArgument("--listen must be HOST:PORT, as 127.0.0.1:8080 or [::1]:8080; got \"" + value + "\"");
}

base::Result<> ApplyMetricsListen(ServerOptions& options, const std::string& value) {
  uint16_t port = 0;
  if (value == "off") {
    // Lets the command line switch off metrics that the environment switched on. MetricsHost may
    // keep its earlier value, which counts only together with a port.
    options.MetricsPort.reset();
  } else if (ParseAddress(value, options.MetricsHost, port)) {
    options.MetricsPort = port;
  } else {
    return base::Error::BadArgument("--metrics-listen must be HOST:PORT, as 127.0.0.1:9464, or off; got \"" + value +
                                    "\"");
  }
  return {};
}

// Checks one value and stores it in the field its flag stands for. Name must come from the table:
// an unknown one would fall through the whole chain and count as applied. After an error the
// options may be partly filled, so ParseServerOptions returns the error in their place.
base::Result<> Apply(ServerOptions& options, std::string_view name, const std::string& value) {
  if (name == "listen") return ApplyListen(options, value);
  if (name == "metrics-listen") return ApplyMetricsListen(options, value);
  if (name == "data-dir") {
    options.DataDir = value;
  } else if (name == "storage") {
    options.Storage = value;
  } else if (name == "catalogue") {
    options.Catalogue = value;
  } else if (name == "last-version") {
    if (!IsDecimalVersion(value)) {
      return base::Error::BadArgument("--last-version must be a decimal number with a point, as 1.4; got \"" + value + "\"");
    }
    options.LastVersion = value;
  } else if (name == "api-key-file") {
    options.ApiKeyFile = value;
  } else if (name == "threads") {
    const auto threads = ParseNumber(value, 1, 256);
    if (!threads) return base::Error::BadArgument("--threads must be a whole number from 1 to 256; got \"" + value + "\"");
    options.Threads = *threads;
  } else if (name == "web-root") {
    if (value.empty()) return base::Error::BadArgument("--web-root must name a folder");
    options.WebRoot = value;
  } else if (name == "access-log") {
    if (value.empty()) return base::Error::BadArgument("--access-log must be -, off or a file");
    options.AccessLog = value;
  } else if (name == "save-rate") {
    const auto rate = ParseNumber(value, 1.0, 1e6);
    if (!rate) return base::Error::BadArgument("--save-rate must be a number from 1 to 1000000; got \"" + value + "\"");
    options.SavesPerSecond = *rate;
  } else if (name == "storage-wait") {
    const auto wait = ParseNumber(value, 10, 600000);
    if (!wait) {
      return base::Error::BadArgument("--storage-wait must be a whole number of milliseconds from 10 to 600000; got \"" +
                                      value + "\"");
    }
    options.StorageWaitMs = *wait;
  } else if (name == "record-cache") {
    // This budget stays in MiB, while the record limits below are turned into bytes.
    const auto mebibytes = ParseNumber(value, size_t{0}, size_t{1} << 20);
    if (!mebibytes) return base::Error::BadArgument("--record-cache must be a whole number of MiB from 0 to 1048576; got \"" + value + "\"");
    options.RecordCacheMiB = *mebibytes;
  } else if (name == "new-devices-per-address" || name == "new-devices-per-minute") {
    // Both rates share one range, so one branch reads them; the name picks the field to set and
    // goes into the message.
    const auto rate = ParseNumber(value, 1.0, 1e6);
    if (!rate) {
      return base::Error::BadArgument("--" + std::string(name) + " must be a number from 1 to 1000000; got \"" + value +
                                      "\"");
    }
    (name == "new-devices-per-address" ? options.FirstContacts.PerNetworkPerMinute : options.FirstContacts.TotalPerMinute) = *rate;
  } else if (name == "free-record-kib") {
    const auto kibibytes = ParseNumber(value, size_t{1}, size_t{1024});
    if (!kibibytes) return base::Error::BadArgument("--free-record-kib must be a whole number from 1 to 1024; got \"" + value + "\"");
    // From KiB to bytes: 16 becomes 16384, and the upper bound 1024 becomes 1048576, which is 1
    // MiB.
    options.LargeRecords.FreeBytes = *kibibytes << 10;
  } else if (name == "large-record-mib-per-address" || name == "large-record-mib-per-hour") {
    // At least the largest record (1 MiB), which could never be stored otherwise.
    const auto mebibytes = ParseNumber(value, size_t{1}, size_t{1} << 20);
    if (!mebibytes) {
      return base::Error::BadArgument("--" + std::string(name) + " must be a whole number of MiB from 1 to 1048576; got \"" +
                                      value + "\"");
    }
    (name == "large-record-mib-per-address" ? options.LargeRecords.PerNetworkBytesPerHour
                                            : options.LargeRecords.TotalBytesPerHour) = static_cast<double>(*mebibytes << 20);
  } else if (name == "trusted-proxy") {
    for (size_t start = 0; start <= value.size();) {
      const size_t comma = std::min(value.find(',', start), value.size());
      std::string entry = value.substr(start, comma - start);
      std::erase(entry, ' ');  // "127.0.0.1, ::1"
      const auto address = CanonicalAddress(entry);
      if (!address) {
        return base::Error::BadArgument("--trusted-proxy must be IP addresses, as 127.0.0.1 or ::1; got \"" + entry +
                                        "\"");
      }
      // Entries are appended, so a repeated flag extends the list. Dropping the environment's
      // entries is left to ParseServerOptions.
      options.TrustedProxies.push_back(*address);
      start = comma + 1;
    }
  }
  return {};
}

const Flag* FindFlag(std::string_view name) {
  const auto* found = std::find_if(std::begin(Flags), std::end(Flags), [&](const Flag& flag) { return name == flag.Name; });
  return found == std::end(Flags) ? nullptr : found;
}

}  // namespace

base::Result<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                               const EnvironmentReader& environment) {
  ServerOptions options;
  // This is a C++ name, not the environment variable spelled the same way, which the table holds
  // as a string for the data-dir flag. A catalogue from either source replaces this default.
  options.Catalogue = std::filesystem::path(TIERLANDS_DATA_DIR) / "catalogue.json";
  for (const auto& flag : Flags) {
    const char* value = environment(flag.Variable);
    // A variable set to nothing counts as unset, so it keeps the default and never reaches the
    // checks for empty values in Apply.
    if (!value || !*value) continue;
    if (base::Result<> applied = Apply(options, flag.Name, value); !applied) {
      // Apply's messages speak of the flag, so the variable is put in front to show where the bad
      // value came from.
      return base::Error::BadArgument(std::string(flag.Variable) + ": " + applied.Error().Message);
    }
  }
  base::FlagReader reader(arguments);
  bool proxiesGiven = false;  // the command line's trusted proxies replace the environment's
  while (reader.Next()) {
    if (reader.Word() == "--help" || reader.Word() == "-h") {
      // Parsing goes on after the help flag, so a bad flag behind it is still reported as an
      // error.
      options.Help = true;
      continue;
    }
    const std::optional<std::string> name = reader.FlagName();
    if (!name) {
      // Words that are no flags are kept in their order, wherever flags stand between them:
      // "record get D" becomes three entries.
      options.Command.push_back(reader.Word());
      continue;
    }
    // Checked before the value is read, so that a misspelled flag at the end is reported as
    // unknown and not for its value.
    if (!FindFlag(*name)) return base::Error::BadArgument("unknown flag --" + *name + " (see --help)");
    base::Result<std::string> value = reader.Value();
    if (!value) return value.Error();
    if (*name == "trusted-proxy" && !std::exchange(proxiesGiven, true)) options.TrustedProxies.clear();
    if (base::Result<> applied = Apply(options, *name, value.Value()); !applied) return applied.Error();
  }
  // Worked out only now, when neither source has named a folder. An empty XDG_DATA_HOME or HOME is
  // treated like a missing one.
  if (options.DataDir.empty()) {
    const char* xdg = environment("XDG_DATA_HOME");
    const char* home = environment("HOME");
    if (xdg && *xdg) {
      options.DataDir = std::filesystem::path(xdg) / "tierlands-server";
    } else if (home && *home) {
      options.DataDir = std::filesystem::path(home) / ".local/share/tierlands-server";
    } else if (!options.Help) {
      // Asking for help must work without a home folder, so then the data dir may stay empty.
      return base::Error::BadArgument("no data dir: set --data-dir, XDG_DATA_HOME or HOME");
    }
  }
  // Has to follow the choice of the data dir, or the default would be a path relative to the
  // working folder.
  if (options.ApiKeyFile.empty()) options.ApiKeyFile = options.DataDir / "api-key";
  // The metrics are the operator's: on the players' port anyone could read them.
  if (options.MetricsPort && *options.MetricsPort != 0 && *options.MetricsPort == options.Port) {
    return base::Error::BadArgument("--metrics-listen must not be the port of --listen, " + std::to_string(options.Port) +
                                    ": the metrics are for the operator, not the players");
  }
  return options;
}

std::string ServerHelpText() {
  std::string text =
      "tierlands-server: the Tierlands web API (catalogue, player records, grants, name check, configuration)\n\n"
      "Usage:\n"
      "  tierlands-server [flags]                     serve the web API under /api/\n"
      "  tierlands-server [flags] record get D        print the stored save document of device D\n"
      "  tierlands-server [flags] record put D FILE   restore device D's record from a save document file\n"
      "  tierlands-server [flags] device reset D      forget device D's secret (a device that lost it)\n"
      "  tierlands-server [flags] records unused      list records saved once and made over a day ago\n"
      "  tierlands-server [flags] records prune       remove those records and their device secrets\n"
      "  tierlands-server [flags] backup DEST         copy the SQLite store and its keys into the new folder DEST\n"
      "  tierlands-server [flags] restore SRC         put the backup SRC in place of a stopped server's store\n\n"
      "Flags (each also read from its environment variable; the flag wins):\n";
  // Built from the table that parsing uses, so a new row shows up here by itself.
  for (const auto& flag : Flags) {
    text += "  --" + std::string(flag.Name) + " (" + flag.Variable + ")\n      " + flag.Help + "\n";
  }
  text += "\nExit status: 0 done, 1 the operation or the start failed (the message says why), 2 bad usage.\n";
  return text;
}

}  // namespace server
