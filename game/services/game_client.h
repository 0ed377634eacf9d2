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
  static constexpr const char* FirstScreen = "World";

  // Applies options; an error when the game cannot start (a data folder that cannot be made), to be shown to
  // whoever started the client. Web API settings that cannot be used (an unusable server address, a missing key
  // file) are written to the error log, and every request then fails with that reason: the world screen shows
  // its "no connection" notice.
  static base::Result<> Start(const ClientOptions& options);
  // Gives the web API client what it cannot do alone: grant points through the rules, speak through the info
  // panel, read the remote configuration and change screen. Start installs them; a test that makes its own
  // client installs them on it the same way.
  static void InstallApiHooks();

  // "dump record": prints the Player record as its save document, one line; and the world map's commands
  // ("tap-cell X Y", "dump world").
  static void AddScriptCommands(engine::ScriptRunner& runner);
};

}  // namespace game
