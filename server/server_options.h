// The server's settings: each flag also reads from an environment variable (TIERLANDS_ and the flag's name
// in capitals, '-' as '_'); a flag given on the command line wins. Words that are not flags name an operator
// command ("record get D", "record put D FILE", "device reset D").
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "server/routes/first_contact_limiter.h"
#include "server/routes/large_record_budget.h"

namespace server {

struct ServerOptions {
  std::string Host = "127.0.0.1";
  uint16_t Port = 8080;
  std::filesystem::path DataDir;            // default $XDG_DATA_HOME/tierlands-server
  std::string Storage;                      // "" for the SQLite file in DataDir
  std::filesystem::path Catalogue;
  std::optional<std::string> LastVersion;   // a decimal number with a point, "1.4"
  std::filesystem::path ApiKeyFile;         // default DataDir/api-key
  int Threads = 0;                          // network threads; 0 = one per core of the CPU affinity
  std::string AccessLog = "-";              // "-" for standard output, "off", or a file to append to
  double SavesPerSecond = 20;               // per device; bursts up to three times this
  int StorageWaitMs = 2000;                 // a storage request's longest wait for a thread, and for a statement
  size_t RecordCacheMiB = 256;              // the record cache's budget
  FirstContactLimits FirstContacts;         // new devices per minute, per client address and in all
  std::string MetricsHost;                  // with MetricsPort, where the metrics are served
  std::optional<uint16_t> MetricsPort;      // none: no metrics (the default)
  LargeRecordLimits LargeRecords;           // what records store past a free size, per hour
  std::optional<std::filesystem::path> WebRoot;  // the web build's folder, served at /
  std::vector<std::string> TrustedProxies;  // canonical addresses whose X-Forwarded-For names the client
  std::vector<std::string> Command;         // an operator command's words; empty to serve
  bool Help = false;
};

using EnvironmentReader = std::function<const char*(const char* name)>;

// The options from the arguments (without the program name) and the environment, or an error that names
// the flag and what was wrong with its value.
base::Result<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                               const EnvironmentReader& environment);

// The --help text: every flag, its variable and its default.
std::string ServerHelpText();

}  // namespace server
