#include "game/net/api_connect.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/data_directory.h"
#include "engine/platform/device.h"
#include "engine/platform/error_log.h"
#include "game/core/utils.h"
#include "game/net/datas_text.h"
#include "game/net/header_text.h"
#include "game/net/http_client.h"
#include "game/net/path_segment.h"
#include "game/records/player.h"
#include "game/records/save_document.h"

namespace game {

namespace {

constexpr std::string_view kUserRoutes = "user/";
constexpr std::string_view kSecretHeader = "device-secret";
constexpr std::string_view kSecretKeyPrefix = "DeviceSecret.";
constexpr size_t kMaxLoggedText = 40;

std::unique_ptr<ApiConnect>& TheInstance() {
  static std::unique_ptr<ApiConnect> instance;
  return instance;
}

// The device segment of a "user/D..." route, as it stands in the route (escaped); none for other routes.
std::optional<std::string_view> DeviceSegment(std::string_view route) {
  if (!route.starts_with(kUserRoutes)) return std::nullopt;
  route.remove_prefix(kUserRoutes.size());
  route = route.substr(0, route.find('/'));
  if (route.empty()) return std::nullopt;
  return route;
}

std::string SecretKey(std::string_view deviceSegment) { return std::string(kSecretKeyPrefix) + std::string(deviceSegment); }

// Outside text for a log line: cut short, control characters shown as '?', so it stays on one line.
std::string Quoted(std::string_view text) {
  std::string shown(text.substr(0, kMaxLoggedText));
  std::ranges::replace_if(shown, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  return "\"" + shown + (text.size() > kMaxLoggedText ? "...\"" : "\"");
}

std::optional<int32_t> PointsIn(std::string_view check, std::string_view text) {
  const auto points = ReadDecimalInteger(text);
  if (!points) {
    engine::ErrorLog::Write(std::string(check) + ": the points due are not a whole number: " + Quoted(text));
  }
  return points;
}

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

ApiConnect::ApiConnect(std::variant<ApiConfig, std::string> config, engine::Settings& settings,
                       engine::CredentialStore& credentials)
    : Config(std::move(config)), Credentials(credentials), Sequence(settings) {
  if (const auto* usable = std::get_if<ApiConfig>(&Config)) engine::ErrorLog::TreatAsSecret(usable->ApiKey);
}

ApiConnect& ApiConnect::Instance() {
  auto& instance = TheInstance();
  if (!instance) {
    ApiConfigSources sources;
    sources.Environment = [](const char* name) { return std::getenv(name); };
    sources.DataFolder = engine::DataDirectory::Current();
    instance = std::make_unique<ApiConnect>(LoadApiConfig(sources), engine::Settings::Current(),
                                            engine::CredentialStore::Current());
  }
  return *instance;
}

void ApiConnect::SetInstance(std::unique_ptr<ApiConnect> client) { TheInstance() = std::move(client); }

std::string ApiConnect::DeviceIdentifier() const {
  const auto* config = std::get_if<ApiConfig>(&Config);
  if (config && config->DeviceId) return *config->DeviceId;
  return engine::Device::UniqueIdentifier();
}

std::string ApiConnect::UserRoute() const { return std::string(kUserRoutes) + EscapePathSegment(DeviceIdentifier()); }

std::optional<std::string> ApiConnect::Call(std::string_view route, bool wait) {
  if (!wait) {
    engine::ErrorLog::Write("web API: GET " + std::string(route) + " without waiting is not supported");
    json.reset();
    return json;
  }
  Get(route);
  return json;
}

std::optional<std::string> ApiConnect::CallAndParse(std::string_view route, bool wait) {
  const auto answer = Call(route, wait);
  if (!answer) return std::nullopt;
  return ReadDatasText(*answer);
}

void ApiConnect::Get(std::string_view route) {
  json.reset();
  const auto* config = std::get_if<ApiConfig>(&Config);
  if (!config) {
    engine::ErrorLog::Write("web API: GET " + std::string(route) + " not sent: " + std::get<std::string>(Config));
    return;
  }
  HttpRequest request;
  request.Url = config->BaseUrl + std::string(route);
  request.Headers = HeadersFor(route);
  request.TimeLimit = config->RequestTimeLimit;
  HttpResponse response = HttpClient::Get(request);
  LastStatus = response.Status;
  KeepDeviceSecret(route, response);
  if (response.Succeeded()) json = std::move(response.Body);
}

void ApiConnect::Save() {
  const auto* config = std::get_if<ApiConfig>(&Config);
  if (!config) {
    engine::ErrorLog::Write("web API: save not sent: " + std::get<std::string>(Config));
    return;
  }
  const Player& player = Player::Instance();
  if (!player.DeviceUniqueIdentifier || player.DeviceUniqueIdentifier->empty()) {
    engine::ErrorLog::Write("web API: save not sent: the record has no DeviceUniqueIdentifier");
    return;
  }
  const std::string route = std::string(kUserRoutes) + EscapePathSegment(*player.DeviceUniqueIdentifier) + "/save";
  HttpRequest request;
  request.Url = config->BaseUrl + route;
  request.Headers = HeadersFor(route);
  request.Headers.emplace_back("Content-Type", "application/json");
  request.Headers.emplace_back("save-sequence", std::to_string(Sequence.Next()));
  request.Body = WriteSaveDocument(player);
  request.TimeLimit = config->RequestTimeLimit;
  Saves.push_back(HttpClient::StartPost(std::move(request)));
}

void ApiConnect::PollSaves() {
  for (const auto& save : Saves) save->Poll();
  std::erase_if(Saves, [](const auto& save) { return save->IsDone(); });
}

bool ApiConnect::FinishSaves(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  PollSaves();
  while (!Saves.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    PollSaves();
  }
  return Saves.empty();
}

std::unique_ptr<HttpPost> ApiConnect::StartPost(std::string_view route, std::string body,
                                                std::vector<HttpHeader> extraHeaders) {
  const auto* config = std::get_if<ApiConfig>(&Config);
  if (!config) {
    engine::ErrorLog::Write("web API: POST " + std::string(route) + " not sent: " + std::get<std::string>(Config));
    return nullptr;
  }
  HttpRequest request;
  request.Url = config->BaseUrl + std::string(route);
  request.Headers = HeadersFor(route);
  request.Headers.emplace_back("Content-Type", "application/json");
  for (HttpHeader& header : extraHeaders) request.Headers.push_back(std::move(header));
  request.Body = std::move(body);
  request.TimeLimit = config->RequestTimeLimit;
  return HttpClient::StartPost(std::move(request));
}

std::optional<std::string> ApiConnect::DeviceSecret() const {
  return Credentials.Get(SecretKey(EscapePathSegment(DeviceIdentifier())));
}

void ApiConnect::KeepDeviceSecretFor(std::string_view device, std::string_view secret) {
  if (!IsHeaderToken(secret)) {
    engine::ErrorLog::Write("web API: the device secret the server issued is not header text; not kept");
    return;
  }
  engine::ErrorLog::TreatAsSecret(secret);
  Credentials.Set(SecretKey(EscapePathSegment(device)), secret);
}

void ApiConnect::CheckDailyRewards() {
  if (!Hooks.AddDungeonPoints) {
    engine::ErrorLog::Write("daily check not asked for: nothing is installed to add dungeon points");
    return;
  }
  const auto text = CheckText("daily-check");
  if (!text) return;
  Player::Instance().NbAdsWatched = 0;
  const auto points = PointsIn("daily check", *text);
  if (!points) return;
  Hooks.AddDungeonPoints(*points);
  if (Hooks.ShowMessage) {
    std::string message = Utils::GetTranslationText("DailyRewards").value_or("DailyRewards");
    ReplaceAll(message, "{DungeonPointsPerDay}", std::to_string(*points));
    Hooks.ShowMessage(message);
  }
}

void ApiConnect::CheckHourlyRewards() {
  if (!Hooks.AddActionPoints) {
    engine::ErrorLog::Write("hourly check not asked for: nothing is installed to add action points");
  } else if (const auto text = CheckText("hourly-check")) {
    if (const auto points = PointsIn("hourly check", *text)) Hooks.AddActionPoints(*points);
  }
  CheckUpdateAvailable();
}

void ApiConnect::CheckUpdateAvailable() {
  if (Hooks.FetchRemoteConfigs) Hooks.FetchRemoteConfigs();
  const std::string versionText = Hooks.AppVersion ? Hooks.AppVersion() : std::string(engine::Device::Version());
  const std::optional<VersionNumber> version = VersionNumber::Parse(versionText);
  if (!version) {
    engine::ErrorLog::Write("update check: the app version " + Quoted(versionText) + " is not a version number");
    return;
  }
  // No published version known (a failed fetch, no "last-version"): nothing newer is known.
  const std::optional<VersionNumber> lastVersion = Hooks.LastVersion ? Hooks.LastVersion() : std::nullopt;
  if (lastVersion && *version < *lastVersion && Hooks.LoadSceneAsynchronous)
    Hooks.LoadSceneAsynchronous("Menu,Update Available...");
}

std::optional<std::string> ApiConnect::CheckText(std::string_view check) {
  json = CallAndParse(UserRoute() + "/" + std::string(check), true);
  return json;
}

std::vector<HttpHeader> ApiConnect::HeadersFor(std::string_view route) {
  std::vector<HttpHeader> headers{{"api-key", std::get<ApiConfig>(Config).ApiKey}};
  if (const auto device = DeviceSegment(route)) {
    if (auto secret = Credentials.Get(SecretKey(*device))) headers.emplace_back(kSecretHeader, std::move(*secret));
  }
  return headers;
}

void ApiConnect::KeepDeviceSecret(std::string_view route, const HttpResponse& response) {
  const auto device = DeviceSegment(route);
  const auto secret = response.Header(kSecretHeader);
  if (!device || !secret || !response.Succeeded()) return;
  if (!IsHeaderToken(*secret)) {
    engine::ErrorLog::Write("web API: the device secret the server issued is not header text; not kept");
    return;
  }
  engine::ErrorLog::TreatAsSecret(*secret);
  Credentials.Set(SecretKey(*device), *secret);  // a failure is logged by the store
}

}  // namespace game
