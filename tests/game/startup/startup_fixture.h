// The world screen against a real tierlands-server on a free loopback port: a client data folder of its own
// (settings, credentials), a game session whose web API client points at the server, the engine on a virtual
// clock running that session around its frames, and GameServices that record what the rules show.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component_registry.h"
#include "engine/runner/app.h"
#include "game/core/game_session.h"
#include "game/net/api_config.h"
#include "game/records/player.h"
#include "game/ui/screen_handles.h"
#include "tests/game/startup/recording_services.h"
#include "tests/game/support/game_state_test.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/server_process.h"

namespace game::testing {

class StartupTest : public GameStateTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Flags the test's server gets beyond the fixture's own (a fuller catalogue, say).
  virtual std::vector<std::string> ExtraServerFlags() const { return {}; }

  engine::World& Game() { return App->Game(); }
  // Points the game session's web API client at baseUrl (the running server's by default) with this test's
  // device; the session is made at the first call of an installation.
  void ConnectTo(const std::string& baseUrl, std::chrono::milliseconds timeLimit = ApiConfig{}.RequestTimeLimit);
  std::string ServerUrl() const;
  // Restarts the server on the game's own catalogue (the fixture's is a small one) and connects to it.
  void ServeGameCatalogue();
  // Loads the world screen, steps frames until its start-up has its answers, and lands the first checks.
  void EnterWorld();
  // Steps frames until the world's start-up no longer waits for the catalogue or the record, then the frame
  // that starts its repeating tasks.
  void FinishStartup();
  // Steps frames of 1/60 s on the virtual clock.
  void Frames(int count);
  void Seconds(double seconds);
  // Runs the session's pump and save queue (no frame of the game) until no request is in flight and no save
  // waits.
  void FinishSaves();
  GameSession& Session() { return *TheSession; }
  // What the screens of the test's session keep of one another (the running start-up component, the world map,
  // the camera, the craft screen, ...).
  ScreenHandles& Handles() { return ScreenHandles::Of(Session()); }
  // The server's stored record of this test's device; none when it has none.
  std::optional<Player> ServerRecord();
  // Stores document on the server as this test's device's record.
  void PutServerRecord(const Player& player);
  // Server routes asked for so far, in order ("GET items", "POST user/{device}/save", ...).
  std::vector<std::string> AccessedRoutes();
  // Starts the client again as another installation on this machine: a new data folder (no settings, no
  // device secret), nothing in memory, the same device identifier.
  void NewInstallation();
  // Closes the game as a closed window does (the headless runner's Close): the app flushes, and frames go on
  // until the session has sent what it had, within the app's bound.
  void CloseGame();
  // Ends the running world as the menu does: every kept object goes, and the record in memory is forgotten.
  void LeaveToMenu();
  engine::GameObject& Object(const std::string& path);
  // Runs a headless runner script on the running game, with the game's own commands; the dumps are appended
  // to out and the errors to errors. Returns the runner's exit status.
  int RunScript(const std::string& script, std::string& out, std::string& errors);
  // The engine and its clock, for the headless runner's scripts.
  engine::App& Application() { return *App; }
  engine::VirtualClock& GameClock() { return Clock; }

  std::string Device;
  RecordingServices Services;
  std::unique_ptr<tierlands::testing::TempFolder> ServerDir;
  std::unique_ptr<tierlands::testing::TempFolder> ClientDir;
  std::unique_ptr<server::testing::ServerProcess> Server;

 private:
  engine::VirtualClock Clock;
  engine::ComponentRegistry Registry;
  std::unique_ptr<GameSession> TheSession;  // outlives the app that runs it
  std::unique_ptr<engine::App> App;
};

}  // namespace game::testing
