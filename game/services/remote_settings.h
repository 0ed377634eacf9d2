// The remote configuration the server publishes (route "config"): today the one key "last-version", the newest
// published version of the app. FetchConfigs asks for a fresh copy; GetLastVersion reads what was last received
// from the server itself. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

class RemoteSettings {
 public:
  static constexpr const char* Route = "config";

  // Asks the server for its configuration and keeps it when the answer comes from the server itself (its
  // "Origin" is "server"); a failed request or any other answer keeps what was received before.
  static void FetchConfigs();
  // "last-version" of the configuration last received, as a decimal number with a point ("1.10" is 1.1);
  // 0 when none was received, or the key is missing, empty or not a number.
  static double GetLastVersion();

  // Reads a configuration answer; none unless it is a JSON object from the server itself.
  static std::optional<std::string> LastVersionIn(std::string_view answer);
  // Forgets the configuration received (a new run, tests).
  static void Reset();
};

}  // namespace game
