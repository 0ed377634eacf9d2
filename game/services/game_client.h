// What the client executable does for the game before its first screen: it applies the client's flags (the
// data folder and its log, the player's language, developer mode), registers the screens' component types
// and makes the game session (the web API client on the flags' settings, the save queue, the services the
// rules speak through), which the app then runs (Attach). It also gives the headless runner the game's own
// script commands.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/runner/app.h"
#include "engine/runner/script_runner.h"
#include "game/core/game_session.h"
#include "game/services/client_options.h"

namespace game {

class GameClient {
 public:
  // The first screen of the game.
  static constexpr const char* FirstScreen = "Menu";

  // Applies options; an error when the game cannot start (a data folder that cannot be made), to be shown to
  // whoever started the client. Web API settings that cannot be used (an unusable server address, a missing key
  // file) are written to the error log, and every request then fails with that reason: the world screen shows
  // its "no connection" notice.
  static base::Result<std::unique_ptr<GameSession>> Start(const ClientOptions& options);
  // The session's services and web API hooks, as Start installs them; a test that builds its own session
  // installs them the same way.
  static void InstallSession(GameSession& session);
  // Makes session app's loop work: its pump and save queue run around every frame, on every screen. The
  // session outlives the app.
  static void Attach(engine::App& app, GameSession& session) { app.Game().SetLoopWork(&session); }
  // Gives the web API client what it cannot do alone: grant points through the session's rules, speak through
  // its info panel, read the remote configuration and change screen.
  static void InstallApiHooks(GameSession& session, ApiConnect& api);

  // "dump record": prints the Player record as its save document, one line; and the world map's commands
  // ("tap-cell X Y", "dump world").
  static void AddScriptCommands(engine::ScriptRunner& runner);
};

}  // namespace game
