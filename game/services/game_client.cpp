#include "game/services/game_client.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/component_registry.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/error_log.h"
#include "engine/platform/settings.h"
#include "engine/platform/text_scale.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/info_panel_request.h"
#include "game/core/sound_cues.h"
#include "game/net/api_connect.h"
#include "game/notifications/notification_commands.h"
#include "game/progression/player_data.h"
#include "game/records/player.h"
#include "game/records/save_document.h"
#include "game/services/remote_settings.h"
#include "game/services/service_components.h"
#include "game/services/service_providers.h"
#include "game/services/service_settings.h"
#include "game/ui/companions/companion_dump.h"
#include "game/ui/crafting/craft_script_commands.h"
#include "game/ui/dungeons/dungeon_dump.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/scene.h"
#include "game/ui/screen_components.h"
#include "game/ui/screen_handles.h"
#include "game/ui/tutorial/tutorial_dump.h"
#include "game/ui/world/world_script_commands.h"
#include "game/ui/world_services.h"

namespace game {

namespace {
// Longer than a request's time limit, which ends a start-up that gets no answer.
constexpr std::chrono::seconds StartupWait{30};

// Steps frames until a few in a row had no request of a kind in flight (inFlight counts them); what names them
// in the error when they are still out after StartupWait.
void StepUntilQuiet(engine::ScriptRunner& script, const std::function<size_t()>& inFlight, const std::string& what) {
  constexpr int QuietFrames = 10;
  const auto deadline = std::chrono::steady_clock::now() + StartupWait;
  for (int quiet = 0; quiet < QuietFrames;) {
    if (std::chrono::steady_clock::now() >= deadline) throw engine::ScriptError(what + " had no answer in time");
    script.StepFrames(1);
    if (inFlight() == 0) {
      ++quiet;
    } else {
      quiet = 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
}
}  // namespace

void GameClient::InstallApiHooks(GameSession& session, ApiConnect& api) {
  ApiHooks& hooks = api.Hooks;
  hooks.AddDungeonPoints = [&session](int32_t points) { PlayerData::UpdateDungeonPoints(session, true, points); };
  hooks.AddActionPoints = [&session](int32_t points) { PlayerData::UpdateActionsPoints(session, true, points); };
  hooks.ResetAdsWatched = [&session] { session.Record().NbAdsWatched = 0; };
  hooks.ShowMessage = [&session](const std::string& text) {
    SoundCues::Play(SoundCues::Notification);
    session.Services().ShowInfoPanel(InfoPanelRequest::Message(text));
  };
  // The hourly check's update check reads the server's remote configuration.
  hooks.FetchRemoteConfigs = [&api](std::function<void()> landed) {
    RemoteSettings::FetchConfigs(api, std::move(landed));
  };
  hooks.LastVersion = [&api] { return RemoteSettings::GetLastVersion(api); };
  hooks.LoadSceneAsynchronous = [](const std::string& target) { Scene::LoadSceneAsynchronous(target); };
}

void GameClient::InstallSession(GameSession& session) {
  InstallApiHooks(session, session.Api());
  session.InstallServices(std::make_unique<WorldServices>(session));
}

base::Result<std::unique_ptr<GameSession>> GameClient::Start(const ClientOptions& options) {
  if (options.DataDir) engine::DataDirectory::Use(std::filesystem::absolute(*options.DataDir));
  const std::filesystem::path& dataFolder = engine::DataDirectory::Current();
  if (base::Result<> made = engine::DataDirectory::Ensure(dataFolder); !made) return made.Error();
  engine::ErrorLog::OpenFile(dataFolder / "tierlands.log");

  ApiConfigSources sources{options.ApiFlags, [](const char* name) { return std::getenv(name); }, dataFolder};
  base::Result<ApiConfig> config = LoadApiConfig(sources);
  if (!config) engine::ErrorLog::Write("web API settings: " + config.Error().Message);
  auto session = std::make_unique<GameSession>(
      std::make_unique<ApiConnect>(std::move(config), engine::Settings::Current(), engine::CredentialStore::Current()));

  // The player's choice, as the options screen would store it; start-up then leaves the language alone.
  if (options.Language) engine::Settings::Current().SetString("lang", *options.Language);
  // Texts follow the player's stored text size from the first frame on, and any later change of it.
  engine::TextScale::Follow(&engine::Settings::Current());
  // The sound follows the player's stored volumes and mute in the same way.
  engine::Audio::Current().Follow(&engine::Settings::Current());

  RegisterScreenComponents(engine::ComponentRegistry::Global());
  RegisterServiceComponents(engine::ComponentRegistry::Global());
  session->DevMode = options.DevMode;
  InstallSession(*session);
  ServiceProviders::Of(*session).Settings =
      ServiceSettings::Load([](const char* name) { return std::getenv(name); }, dataFolder);
  return session;
}

void GameClient::AddScriptCommands(engine::ScriptRunner& runner) {
  runner.AddCommand("dump record", [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
    if (!arguments.empty()) throw engine::ScriptError("dump record takes no argument");
    script.Out() << WriteSaveDocument(GameSession::Of(script.Game().Game()).Record()) << "\n";
  });
  runner.AddCommand("dump dungeon", [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
    if (!arguments.empty()) throw engine::ScriptError("dump dungeon takes no argument");
    script.Out() << DumpDungeon(GameSession::Of(script.Game().Game())) << "\n";
  });
  AddCraftScriptCommands(runner);
  runner.AddCommand("dump tutorial", [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
    if (!arguments.empty()) throw engine::ScriptError("dump tutorial takes no argument");
    script.Out() << DumpTutorial(GameSession::Of(script.Game().Game())) << "\n";
  });
  runner.AddCommand("dump companions",
                    [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
                      if (!arguments.empty()) throw engine::ScriptError("dump companions takes no argument");
                      script.Out() << DumpCompanions(GameSession::Of(script.Game().Game())) << "\n";
                    });
  AddWorldScriptCommands(runner);
  NotificationCommands::AddTo(runner);
  runner.AddCommand("wait startup", [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
    if (!arguments.empty()) throw engine::ScriptError("wait startup takes no argument");
    const ScreenHandles& handles = ScreenHandles::Of(script.Game().Game());
    const auto starting = [&handles] {
      const GlobalDatasComponent* globals = handles.Globals.Get();
      return globals && globals->IsStarting();
    };
    // The catalogue and the record land between frames, as soon as the server answers (or their time limit).
    const auto deadline = std::chrono::steady_clock::now() + StartupWait;
    while (starting() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      script.StepFrames(1);
    }
    if (starting()) throw engine::ScriptError("the world's start-up had no answer in time");
  });
  // The reward and version checks leave within the first frames of the world or the menu and may each open a
  // card when they answer; a script that taps the screen waits for them, or a card can cover what it taps.
  runner.AddCommand("wait checks", [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
    if (!arguments.empty()) throw engine::ScriptError("wait checks takes no argument");
    GameSession& session = GameSession::Of(script.Game().Game());
    StepUntilQuiet(script, [&session] { return session.Api().RequestsInFlight(); }, "the server's checks");
  });
  // The saves go out between frames; their answers decide the header's offline mark.
  runner.AddCommand("wait saves", [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
    if (!arguments.empty()) throw engine::ScriptError("wait saves takes no argument");
    GameSession& session = GameSession::Of(script.Game().Game());
    StepUntilQuiet(script, [&session] { return session.Saves().HasWorkLeft() ? 1u : 0u; }, "the saves");
  });
}

}  // namespace game
