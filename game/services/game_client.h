// What the client executable does for the game before its first screen: it applies the client's flags (the
// data folder and its log, the player's language, developer mode, the web API's settings), registers the
// screens' component types and installs the services the rules speak through. It also gives the headless
// runner the game's own script commands.
#pragma once

#include <optional>
#include <string>

#include "engine/runner/script_runner.h"
#include "game/services/client_options.h"

namespace game {

class GameClient {
 public:
  // The first screen of the game.
  static constexpr const char* FirstScreen = "Menu";

  // Applies options; none when the game can start, else what is wrong (a data folder that cannot be made), to
  // be shown to whoever started the client. Web API settings that cannot be used (an unusable server address,
  // a missing key file) are written to the error log, and every request then fails with that reason: the
  // world screen shows its "no connection" notice.
  static std::optional<std::string> Start(const ClientOptions& options);

  // "dump record": prints the Player record as its save document, one line.
  static void AddScriptCommands(engine::ScriptRunner& runner);
};

}  // namespace game
