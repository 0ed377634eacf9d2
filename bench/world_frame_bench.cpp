// One frame of the world screen as a player sees it after start-up against a local server: the whole map, the
// token with its four pulsing arrows, eight forests, eight hunting grounds and twelve farm plots (growing,
// ripe and empty), then the draw list the front end paints. Budget: update + draw list under 0.5 ms a frame
// in Release.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/component_registry.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/error_log.h"
#include "engine/platform/settings.h"
#include "engine/runner/app.h"
#include "engine/sdl/scene_renderer.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/net/api_connect.h"
#include "game/records/player.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/screen_components.h"
#include "game/ui/screen_handles.h"
#include "game/ui/world/world_screen.h"
#include "game/services/game_client.h"
#include "game/world/farm_manager.h"
#include "game/world/world_manager.h"
#include "tests/game/support/client_folder.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/server_process.h"

namespace {

constexpr double Frame = 1.0 / 60;

// The twelve plots: every city's three, one growing, one ripe, one empty.
void PlantEveryPlot(game::GameSession& session) {
  game::Player& player = session.Record();
  player.FarmDatas.clear();
  for (const game::City& city : game::WorldManager::Cities()) {
    const std::string crop = "T1_" + std::string(city.Element == game::Elements::Ice     ? "ICE"
                                                 : city.Element == game::Elements::Earth ? "EARTH"
                                                 : city.Element == game::Elements::Fire  ? "FIRE"
                                                                                         : "LIGHTNING");
    player.FarmDatas.push_back(
        {game::ItemDatabase::GetItemByName(session.Catalogue(), crop + "_SEED"), game::Utils::GetTimestamp(), city});
    player.FarmDatas.push_back({game::ItemDatabase::GetItemByName(session.Catalogue(), crop), 0, city});
    player.FarmDatas.push_back({std::nullopt, 0, city});
  }
  game::FarmManager::GenerateFarmSlotsTilemap(session);
}

void BM_WorldFrame(benchmark::State& state) {
  tierlands::testing::TempFolder serverDir, clientDir;
  server::testing::ServerProcess server(
      serverDir.Path(), {"--access-log", "off", "--catalogue", std::string(TIERLANDS_DATA_DIR) + "/catalogue.json"});
  engine::ErrorLog::SetEchoToStderr(false);
  engine::VirtualClock clock;
  engine::InstallClock(&clock);
  tierlands::testing::UseClientFolder(clientDir.Path());
  game::ApiConfig config;
  config.BaseUrl = "http://127.0.0.1:" + std::to_string(server.Port()) + "/api/";
  config.ApiKey = server.ApiKey();
  config.DeviceId = "world-frame-bench";
  game::GameSession session(
      std::make_unique<game::ApiConnect>(config, engine::Settings::Current(), engine::CredentialStore::Current()));
  game::GameClient::InstallSession(session);
  engine::ComponentRegistry registry;
  game::RegisterScreenComponents(registry);
  {
    engine::App app(registry);
    game::GameClient::Attach(app, session);
    engine::sdl::SceneRenderer renderer;
    const auto step = [&] {
      clock.Advance(Frame);
      app.Step(Frame);
      benchmark::DoNotOptimize(renderer.Frame(app.Game(), game::WorldScreen::Layers(app.Game())));
    };
    if (!app.Game().LoadScene("World")) {
      state.SkipWithError("the world screen does not load");
      return;
    }
    // Start-up's requests land between frames: step until the map is built, for a few real seconds at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const game::ScreenHandles& handles = game::ScreenHandles::Of(session);
    const auto built = [&handles] { return handles.World && handles.World->IsBuilt(); };
    while (!built() && std::chrono::steady_clock::now() < deadline) {
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!built()) {
      state.SkipWithError("the world map was not built: start-up did not reach the server");
      return;
    }
    session.Services().HideCanvasHelper(game::GameServices::Canvas::InfoPanelCanvas);
    PlantEveryPlot(session);
    for (int frame = 0; frame < 60; ++frame) step();  // the camera settles, the plots take their places

    for (auto _ : state) step();
    state.counters["maps"] = double(game::WorldScreen::Layers(app.Game()).Maps.size());
  }
  engine::InstallClock(nullptr);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
