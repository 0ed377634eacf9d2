// The remote configuration the server publishes (route "config"): today the one key "last-version", the newest
// published version of the app. FetchConfigs asks for a fresh copy; GetLastVersion reads what was last received
// from the server itself.
//
// On the Menu screen the component runs the version check when the screen starts: it asks "check-internet"
// (exactly "true" means the server is reachable), fetches the configuration, and then shows the menu's buttons
// (play, account), or the update panel with the store button when the app is older than the published version. Both
// answers land between frames (the menu keeps drawing meanwhile), each within the request time limit. No
// newer version known (a failed fetch, no "last-version") lets the player play. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/net/api_connect.h"
#include "game/net/version_number.h"

namespace game {

class RemoteSettings : public engine::Component {
 public:
  static constexpr const char* Route = "config";
  static constexpr const char* StoreBadge = "Sprites/UI/StoreBadgeUpdate";

  engine::Handle<engine::GameObject> MenuButtons, UpdatePanel, NoInternetText, PlayStoreButton;

  void Start() override;
  void DisplayStartOrUpdate();

  // Asks the server for its configuration and returns at once; once the pump has the answer, keeps it when it
  // comes from the server itself (its "Origin" is "server"), and then runs landed. A failed request or any
  // other answer keeps what was received before.
  static void FetchConfigs(ApiConnect& api, std::function<void()> landed = {});
  // "last-version" of the configuration api last received; none when none was received, or the key is
  // missing, empty or not a version number.
  static std::optional<VersionNumber> GetLastVersion(const ApiConnect& api);

  // Reads a configuration answer; none unless it is a JSON object from the server itself.
  static std::optional<std::string> LastVersionIn(std::string_view answer);

 private:
  // The answer of "check-internet" (none: the request failed): no connection, or on to the configuration.
  void OnConnectionAnswer(const std::optional<std::string>& answer);
  // Keeps a configuration answer (none: the request failed, and the client has logged why).
  static void KeepConfig(ApiConnect& api, const std::optional<std::string>& answer);
};

}  // namespace game
