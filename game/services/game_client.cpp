#include "game/services/game_client.h"

#include <cstdlib>
#include <memory>

#include "engine/core/component_registry.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/error_log.h"
#include "engine/platform/settings.h"
#include "engine/platform/text_scale.h"
#include "game/net/api_connect.h"
#include "game/notifications/notification_commands.h"
#include "game/records/player.h"
#include "game/records/save_document.h"
#include "game/services/remote_settings.h"
#include "game/ui/dungeons/dungeon_dump.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/screen_components.h"
#include "game/ui/world_services.h"

namespace game {

std::optional<std::string> GameClient::Start(const ClientOptions& options) {
  if (options.DataDir) engine::DataDirectory::Use(std::filesystem::absolute(*options.DataDir));
  const std::filesystem::path& dataFolder = engine::DataDirectory::Current();
  if (std::string error; !engine::DataDirectory::Ensure(dataFolder, &error)) return error;
  engine::ErrorLog::OpenFile(dataFolder / "tierlands.log");

  ApiConfigSources sources{options.ApiFlags, [](const char* name) { return std::getenv(name); }, dataFolder};
  std::variant<ApiConfig, std::string> config = LoadApiConfig(sources);
  if (const auto* error = std::get_if<std::string>(&config)) engine::ErrorLog::Write("web API settings: " + *error);
  ApiConnect::SetInstance(
      std::make_unique<ApiConnect>(std::move(config), engine::Settings::Current(), engine::CredentialStore::Current()));
  // The hourly check's update check reads the server's remote configuration.
  ApiConnect::Instance().Hooks.FetchRemoteConfigs = [] { RemoteSettings::FetchConfigs(); };
  ApiConnect::Instance().Hooks.LastVersion = [] { return RemoteSettings::GetLastVersion(); };

  // The player's choice, as the options screen would store it; start-up then leaves the language alone.
  if (options.Language) engine::Settings::Current().SetString("lang", *options.Language);
  GlobalDatasComponent::ForceDevMode = options.DevMode;
  // Texts follow the player's stored text size from the first frame on, and any later change of it.
  engine::TextScale::Follow(&engine::Settings::Current());

  RegisterScreenComponents(engine::ComponentRegistry::Global());
  static WorldServices services;
  GameServices::Install(&services);
  return std::nullopt;
}

void GameClient::AddScriptCommands(engine::ScriptRunner& runner) {
  runner.AddCommand("dump record", [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
    if (!arguments.empty()) throw engine::ScriptError("dump record takes no argument");
    script.Out() << WriteSaveDocument(Player::Instance()) << "\n";
  });
  runner.AddCommand("dump dungeon", [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
    if (!arguments.empty()) throw engine::ScriptError("dump dungeon takes no argument");
    script.Out() << DumpDungeon() << "\n";
  });
  NotificationCommands::AddTo(runner);
}

}  // namespace game
