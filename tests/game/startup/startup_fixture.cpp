/*
 * Runs each test against a real server process: the fixture starts the server on a temporary
 * folder, points a game session's web API client at it, and steps the app that runs this session.
 * Two clocks are at work. Frames move the virtual clock, while the waiting loops also sleep in
 * real time, because the server's answers arrive from another process. The order of construction
 * matters: the server must be up before a client is configured from its port and key, and the
 * session must exist before the app is given a pointer to it. They are taken down the other way
 * round.
 */
#include "tests/game/startup/startup_fixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/credential_store.h"
#include "engine/platform/error_log.h"
#include "engine/platform/localization_table.h"
#include "engine/platform/settings.h"
#include "engine/runner/script_runner.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/net/api_connect.h"
#include "game/records/save_document.h"
#include "game/services/game_client.h"
#include "game/services/service_components.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/scene.h"
#include "game/ui/screen_components.h"
#include "tests/game/support/client_folder.h"

namespace game::testing {

namespace {
// Counts up over the whole process, so the first test plays as startup-device-1, the next as
// startup-device-2, and no two tests of one run share a device.
int testNumber = 0;
}  // namespace

void StartupTest::SetUp() {
  GameStateTest::SetUp();
  Device = "startup-device-" + std::to_string(++testNumber);
  ServerDir = std::make_unique<tierlands::testing::TempFolder>();
  std::vector<std::string> flags{"--access-log", (ServerDir->Path() / "access.log").string()};
  // The returned vector lives until the loop ends, so its strings can be moved out instead of
  // copied.
  for (std::string& flag : ExtraServerFlags()) flags.push_back(std::move(flag));
  Server = std::make_unique<server::testing::ServerProcess>(ServerDir->Path(), flags);
  engine::ErrorLog::SetEchoToStderr(false);
  engine::ErrorLog::TakeRecent();
  engine::InstallClock(&Clock);
  RegisterScreenComponents(Registry);
  RegisterServiceComponents(Registry);
  // Comes last because it needs what stands above it: the running server for the client's port and
  // key, and the filled registry for the app.
  NewInstallation();
}

// The app goes before the session because it holds a plain pointer to it. With the session gone,
// ConnectTo makes a new one instead of reconnecting. Device stays as it was, so the server sees a
// known player on an empty client.
void StartupTest::NewInstallation() {
  App.reset();
  TheSession.reset();
  ResetProcessState();
  ClientDir = std::make_unique<tierlands::testing::TempFolder>();
  // Must run before ConnectTo, which hands the current settings and credential store to the new
  // client.
  tierlands::testing::UseClientFolder(ClientDir->Path());
  ConnectTo(ServerUrl());
  App = std::make_unique<engine::App>(Registry);
  // A plain pointer. It stays good over later ConnectTo calls, since those keep the session object
  // and change only its client.
  App->Game().SetLoopWork(TheSession.get());
}

void StartupTest::TearDown() {
  App.reset();
  TheSession.reset();
  // The installed clock is a member of this fixture, so it is taken out before the fixture is
  // destroyed.
  engine::InstallClock(nullptr);
  GameStateTest::TearDown();
  Server.reset();
}

std::string StartupTest::ServerUrl() const { return "http://127.0.0.1:" + std::to_string(Server->Port()) + "/api/"; }

// The new process may have another port and key, which is why the client is connected again. It
// works on the same folder as the old one, but with the flags listed here, without those of
// ExtraServerFlags.
void StartupTest::ServeGameCatalogue() {
  // Stops the old server first. Assignment alone would start the second one while the first still
  // ran on the same folder.
  Server.reset();
  Server = std::make_unique<server::testing::ServerProcess>(
      ServerDir->Path(), std::vector<std::string>{"--catalogue", TIERLANDS_DATA_DIR "/catalogue.json", "--access-log",
                                                  (ServerDir->Path() / "access.log").string()});
  ConnectTo(ServerUrl());
}

void StartupTest::ConnectTo(const std::string& baseUrl, std::chrono::milliseconds timeLimit) {
  ApiConfig config;
  config.BaseUrl = baseUrl;
  config.RequestTimeLimit = timeLimit;
  // Read from the running server even when baseUrl points elsewhere, so Server must not be null
  // here.
  config.ApiKey = Server->ApiKey();
  config.DeviceId = Device;
  auto client = std::make_unique<ApiConnect>(config, engine::Settings::Current(), engine::CredentialStore::Current());
  if (TheSession) {
    // Keeps the session object, so the app's and the services' pointers to it stay valid.
    TheSession->Reconnect(std::move(client));
  } else {
    TheSession = std::make_unique<GameSession>(std::move(client));
    TheSession->UseServices(&Services);
    Services.Session = TheSession.get();
  }
  // Done after both branches, because each call brings a new client that has no hooks yet.
  GameClient::InstallApiHooks(*TheSession, TheSession->Api());
}

void StartupTest::EnterWorld() {
  ASSERT_TRUE(Game().LoadScene("World")) << "the world screen does not load";
  // One frame before the wait: FinishStartup takes a missing start-up component as "not starting",
  // so a wait begun too early could end at once.
  Frames(1);
  FinishStartup();
  // The first frame starts the daily and hourly checks; their answers (and the daily message) land before the
  // test goes on, as a player sees them before their first tap.
  FinishSaves();
}

void StartupTest::FinishStartup() {
  const auto starting = [this] {
    const GlobalDatasComponent* globals = Handles().Globals.Get();
    return globals && globals->IsStarting();
  };
  // Gives up after 2000 rounds: at least 4 seconds of real sleep for the server to answer in, and
  // about 33 seconds (2000/60) on the virtual clock.
  for (int i = 0; i < 2000 && starting(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  ASSERT_FALSE(starting()) << "the world's start-up never got its answers";
  Frames(1);  // the frame that starts the repeating tasks
}

void StartupTest::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    // The clock moves before the step and by the same amount, so code that reads the clock and
    // code that uses the step length agree within a frame.
    Clock.Advance(1.0 / 60);
    App->Step(1.0 / 60);
  }
}

// Rounds to the nearest frame: 0.01 s is 0.6 frames and steps one, 0.005 s is 0.3 frames and steps
// none.
void StartupTest::Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

void StartupTest::FinishSaves() {
  GameSession& session = *TheSession;
  // Adds one for work the session still holds, so a save that waits and has not become a request
  // yet keeps the loop going too.
  const auto inFlight = [&session] { return session.Api().RequestsInFlight() + (session.HasWorkLeft() ? 1 : 0); };
  // Calls the session's two hooks directly, so the virtual clock stands still however long the
  // answers take. The limit is 2000 rounds of 5 ms, at least 10 seconds.
  for (int i = 0; i < 2000 && inFlight() > 0; ++i) {
    session.BeforeFrame();
    session.AfterFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(inFlight(), 0u) << "a save or a reward check never got its answer";
}

std::optional<Player> StartupTest::ServerRecord() {
  server::testing::ProgramRun run =
      server::testing::RunServerProgram({"--data-dir", ServerDir->Path().string(), "record", "get", Device});
  // Any exit code but zero reads as "no record". A record that is there but cannot be parsed fails
  // the test below and then also returns none.
  if (run.ExitCode != 0) return std::nullopt;
  std::string document = run.Out;
  while (!document.empty() && document.back() == '\n') document.pop_back();
  base::Result<Player> read = ReadSaveDocument(document);
  EXPECT_TRUE(read.Ok()) << read.Error().ToString();
  if (!read) return std::nullopt;
  return read.Value();
}

void StartupTest::PutServerRecord(const Player& player) {
  const std::filesystem::path file = ServerDir->Path() / "put.json";
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // server program reads it.
  std::ofstream(file) << WriteSaveDocument(player);
  server::testing::ProgramRun run = server::testing::RunServerProgram(
      {"--data-dir", ServerDir->Path().string(), "record", "put", Device, file.string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
}

std::vector<std::string> StartupTest::AccessedRoutes() {
  // The server writes its access log from a thread of its own, every 200 ms: read once a flush has passed
  // and the file has stopped growing.
  const std::filesystem::path file = ServerDir->Path() / "access.log";
  std::error_code ignored;
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  // Ends once two readings in a row repeat the size before them. A log of 300 bytes takes three
  // readings (300, 300, 300), an empty one takes two. If the size cannot be read, the same error
  // value repeats and the loop still ends.
  for (uintmax_t size = 0, stable = 0; stable < 2;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const uintmax_t now = std::filesystem::file_size(file, ignored);
    stable = now == size ? stable + 1 : 0;
    size = now;
  }
  std::vector<std::string> routes;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto field = [&line](const std::string& name) {
      const size_t at = line.find("\"" + name + "\":\"");
      if (at == std::string::npos) return std::string();
      // Skips the name and the four characters around it, two quotes, a colon and the value's
      // opening quote: for "route" the value starts 5 + 4 = 9 characters on.
      const size_t start = at + name.size() + 4;
      return line.substr(start, line.find('"', start) - start);
    };
    routes.push_back(field("method") + " " + field("route"));
  }
  return routes;
}

void StartupTest::CloseGame() {
  std::ostringstream dumps;
  engine::ScriptRunner runner(*App, Clock, dumps);
  runner.Close();
}

void StartupTest::LeaveToMenu() {
  for (engine::GameObject* kept : Game().FindAllWithTag(GlobalDatasComponent::KeptTag)) kept->Destroy();
  Frames(1);
  // Blanked after the frame, so whatever that frame still wrote to the record is forgotten with
  // it.
  Session().Record() = Player{};
}

engine::GameObject& StartupTest::Object(const std::string& path) {
  engine::GameObject* found = Game().Find(path, true);
  // Throwing ends the test from inside any helper, which a fatal assertion cannot do in a function
  // that returns a value.
  if (!found) throw std::runtime_error("no object at " + path);
  return *found;
}

int StartupTest::RunScript(const std::string& script, std::string& out, std::string& errors) {
  std::ostringstream dumps, failures;
  engine::ScriptRunner runner(*App, Clock, dumps);
  GameClient::AddScriptCommands(runner);
  std::istringstream lines(script);
  const int status = runner.Run(lines, "script", failures);
  out += dumps.str();
  errors += failures.str();
  return status;
}

}  // namespace game::testing
