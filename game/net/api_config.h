// Where the web API is and how the game proves it may use it: deployment settings given at run time, never
// written in the code. Each setting is read, first found wins, from
//   1. the command line (--server, --api-key-file, --device-id, --request-time-limit),
//   2. the environment (TIERLANDS_SERVER, TIERLANDS_API_KEY_FILE, TIERLANDS_DEVICE_ID,
//      TIERLANDS_REQUEST_TIME_LIMIT),
//   3. client.json in the data folder, an object of the same names: {"server": "https://…/api/",
//      "api-key-file": "api-key", "request-time-limit": 10} (a relative key file is taken from the data folder),
//   4. the default: http://127.0.0.1:8080/api/, the key file api-key in the data folder, the platform's device
//      identifier, 10 seconds.
// The key itself lives only in its file (one line, surrounding white space ignored).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/result.h"

namespace game {

struct ApiConfig {
  // Ends with "api/"; https, or http to this machine only (127.0.0.1, ::1, localhost), so the key never
  // crosses a network in the clear. No user:password part, query or fragment.
  std::string BaseUrl = "http://127.0.0.1:8080/api/";
  std::string ApiKey;  // printable ASCII without spaces, as a header carries it
  std::chrono::milliseconds RequestTimeLimit{10000};
  std::optional<std::string> DeviceId;  // replaces the platform's identifier (tests, several players on one machine)
};

struct ApiConfigSources {
  // Command-line values by setting name without the dashes: {"server", "http://127.0.0.1:9000/api/"}.
  std::map<std::string, std::string, std::less<>> Flags;
  // Reads an environment variable; none read when empty.
  std::function<const char*(const char* name)> Environment;
  std::filesystem::path DataFolder;
};

// The settings, or an error that names the setting, where it came from and what was wrong with it.
base::Result<ApiConfig> LoadApiConfig(const ApiConfigSources& sources);

// Whether url may serve as the base URL (see ApiConfig::BaseUrl); the error says what is wrong when not.
base::Result<> IsUsableBaseUrl(std::string_view url);

}  // namespace game
