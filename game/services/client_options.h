// The client's own flags, read from the command line and the environment (a flag on the command line wins):
//   --server URL             TIERLANDS_SERVER           the web API's base URL, ending in "api/"
//   --api-key-file FILE      TIERLANDS_API_KEY_FILE     the file that holds the web API's key
//   --device-id ID           TIERLANDS_DEVICE_ID        replaces this installation's device identifier
//   --request-time-limit S   TIERLANDS_REQUEST_TIME_LIMIT  seconds after which a request counts as failed
//   --data-dir DIR           TIERLANDS_DATA_DIR         settings, credentials and logs
//   --dev-mode               TIERLANDS_DEV_MODE=1       a new player starts rich and past the tutorial
//   --language LANGUAGE      TIERLANDS_LANGUAGE         English or French, stored as the player's choice
// The four web API settings are checked where they are used (LoadApiConfig, which also reads client.json in
// the data folder); here they are only collected. Words that are not these flags are left, in order, for the
// other parts of the client (the window or the headless runner) to read.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace game {

struct ClientOptions {
  // The web API settings as given: {"server", URL}, {"api-key-file", FILE}, ... for ApiConfigSources::Flags.
  std::map<std::string, std::string, std::less<>> ApiFlags;
  std::optional<std::filesystem::path> DataDir;
  bool DevMode = false;
  std::optional<std::string> Language;
  bool Help = false;
  std::vector<std::string> OtherArguments;
};

using EnvironmentLookup = std::function<const char*(const char* name)>;

// The options, or an error that names the flag (or variable) and what was wrong with its value.
base::Result<ClientOptions> ParseClientOptions(const std::vector<std::string>& arguments,
                                               const EnvironmentLookup& environment);

// The --help lines of these flags.
std::string ClientOptionsHelpText();

}  // namespace game
