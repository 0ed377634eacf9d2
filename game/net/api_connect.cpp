/*
 * Sends the game's requests to the web API and hands their answers back through callbacks. A GET
 * waits in Checks and a POST in Posts until Pump finds it ended, takes it off its list and runs
 * what was waiting for it. GET answers pass through the shared json and LastStatus, which hold one
 * answer at a time, so a callback must read them before it returns; a POST's answer goes only to
 * its own callback. The reward checks are GETs with a step on top that unwraps the answer and
 * passes the points to Hooks. Device secrets are looked up as headers are built, and made at that
 * moment if none is kept.
 */
#include "game/net/api_connect.h"

#include <algorithm>

#include "engine/platform/device.h"
#include "engine/platform/error_log.h"
#include "engine/platform/localization_table.h"
#include "engine/platform/secure_random.h"
#include "game/net/datas_text.h"
#include "game/net/header_text.h"
#include "game/net/http_client.h"
#include "game/net/path_segment.h"
#include "game/records/player.h"

namespace game {

namespace {

constexpr std::string_view UserRoutes = "user/";
constexpr std::string_view SecretHeader = "device-secret";
// Followed by the escaped device segment. The lookup by route and the lookup by identifier must
// build the same key, or a device would end up with two secrets.
constexpr std::string_view SecretKeyPrefix = "DeviceSecret.";
constexpr size_t MaxLoggedText = 40;
constexpr size_t DeviceSecretLength = 40;  // about 238 bits from [A-Za-z0-9]

// The device segment of a "user/D..." route, as it stands in the route (escaped); none for other routes.
std::optional<std::string_view> DeviceSegment(std::string_view route) {
  if (!route.starts_with(UserRoutes)) return std::nullopt;
  route.remove_prefix(UserRoutes.size());
  // "user/D1/save" gives "D1", and so does "user/D1". The result is a view into the caller's route
  // and lives no longer than it.
  route = route.substr(0, route.find('/'));
  if (route.empty()) return std::nullopt;
  return route;
}

std::string SecretKey(std::string_view deviceSegment) { return std::string(SecretKeyPrefix) + std::string(deviceSegment); }

// Outside text for a log line: cut short, control characters shown as '?', so it stays on one line.
std::string Quoted(std::string_view text) {
  std::string shown(text.substr(0, MaxLoggedText));
  // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
  // count as control characters.
  std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  return "\"" + shown + (text.size() > MaxLoggedText ? "...\"" : "\"");
}

// The check's name only labels the log line; text that is no whole number gives none, so the
// callers add nothing.
std::optional<int32_t> PointsIn(std::string_view check, std::string_view text) {
  const auto points = ReadDecimalInteger(text);
  if (!points) {
    engine::ErrorLog::Write(std::string(check) + ": the points due are not a whole number: " + Quoted(text));
  }
  return points;
}

}  // namespace

ApiConnect::ApiConnect(base::Result<ApiConfig> config, engine::Settings& settings, engine::CredentialStore& credentials)
    : Config(std::move(config)), Credentials(credentials), Sequence(settings) {
  // Registered before any request can carry the key. With unusable settings there is no key to
  // register.
  if (Config) engine::ErrorLog::TreatAsSecret(Config.Value().ApiKey);
}

// Works without usable settings too, falling back to the platform's identifier, so UserRoute and
// DeviceSecret do not depend on Config.
std::string ApiConnect::DeviceIdentifier() const {
  if (Config && Config.Value().DeviceId) return *Config.Value().DeviceId;
  return engine::Device::UniqueIdentifier();
}

std::string ApiConnect::UserRoute() const { return std::string(UserRoutes) + EscapePathSegment(DeviceIdentifier()); }

// Needs usable settings: Config.Value() is read unchecked, so the caller tests Config first, as
// StartGet does. Building the headers may make and store a device secret, which is why this is not
// const.
HttpRequest ApiConnect::RequestFor(std::string_view route) {
  const ApiConfig& config = Config.Value();
  HttpRequest request;
  request.Url = config.BaseUrl + std::string(route);
  request.Headers = HeadersFor(route);
  request.TimeLimit = config.RequestTimeLimit;
  return request;
}

void ApiConnect::StartSave(std::string_view device, std::string document,
                           std::function<void(const HttpResponse&)> landed) {
  const std::string route = std::string(UserRoutes) + EscapePathSegment(device) + "/save";
  // The number is drawn at the call, so saves are numbered in the order they are started. One that
  // cannot be sent still uses up its number; the gap does no harm, since a number only has to be
  // larger than the earlier ones.
  StartPost(route, std::move(document), {{"save-sequence", std::to_string(Sequence.Next())}}, std::move(landed));
}

// Works in three stages: poll everything, move the ended requests into local lists, then run the
// callbacks. A request started by a callback joins the member lists and is first polled by the
// next Pump.
void ApiConnect::Pump() {
  // A callback may start another request (the update check, the record after the catalogue): the ended
  // requests leave the lists before any callback runs.
  std::vector<PendingCheck> ended;
  for (auto& check : Checks) check.Request->Poll();
  for (auto& check : Checks) {
    // Moving an entry out leaves its Request null, and that null is the mark by which the erase
    // below finds it.
    if (check.Request->IsDone()) ended.push_back(std::move(check));
  }
  std::erase_if(Checks, [](const PendingCheck& check) { return !check.Request; });
  std::vector<PendingPost> endedPosts;
  for (auto& post : Posts) {
    post.Request->Poll();
    if (post.Request->IsDone()) endedPosts.push_back(std::move(post));
  }
  std::erase_if(Posts, [](const PendingPost& post) { return !post.Request; });
  for (auto& check : ended) {
    const HttpResponse& response = check.Request->Response();
    // Done before the callbacks, so a request that one of them starts already carries the newly
    // issued secret.
    KeepDeviceSecret(check.Route, response);
    for (auto& then : check.Then) {
      // Each caller reads the answer as it came: an earlier callback may have changed json.
      LastStatus = response.Status;
      json = response.Succeeded() ? std::optional(response.Body) : std::nullopt;
      then();
    }
  }
  // The GET callbacks have all run by now. json and LastStatus are left as they are: a save's
  // outcome never shows there.
  for (auto& post : endedPosts) post.Landed(post.Request->Response());
}

void ApiConnect::StartPost(std::string_view route, std::string body, std::vector<HttpHeader> extraHeaders,
                           std::function<void(const HttpResponse&)> landed) {
  std::unique_ptr<HttpInFlight> request = NewPost(route, std::move(body), std::move(extraHeaders));
  if (!request) {
    // Here landed runs before StartPost returns, not from Pump, so a caller must have its own
    // state in order before the call.
    HttpResponse unsent;
    unsent.Error = "the web API settings are unusable";
    landed(unsent);
    return;
  }
  Posts.push_back({std::move(request), std::move(landed)});
}

void ApiConnect::StartGet(std::string route, std::function<void()> then) {
  if (!Config) {
    engine::ErrorLog::Write("web API: GET " + route + " not sent: " + Config.Error().Message);
    // Cleared so that the callback cannot mistake an earlier answer for this one. It runs before
    // StartGet returns.
    json.reset();
    LastStatus = 0;
    then();
    return;
  }
  // A server slower than a check's interval would otherwise pile up the same question: the second asker
  // waits for the answer the first one gets.
  const auto inFlight = std::find_if(Checks.begin(), Checks.end(),
                                     [&](const PendingCheck& pending) { return pending.Route == route; });
  if (inFlight != Checks.end()) {
    // No second request is made; Pump runs the waiting callbacks in the order they were added.
    inFlight->Then.push_back(std::move(then));
    return;
  }
  // Reads route before the next line moves it away.
  std::unique_ptr<HttpInFlight> request = HttpClient::StartGet(RequestFor(route));
  Checks.push_back({std::move(route), std::move(request), {}});
  // Added on its own because a braced list would copy the callback instead of moving it.
  Checks.back().Then.push_back(std::move(then));
}

// Goes by the end of the route, whatever device it names. Pump removes an ended check before
// running its callbacks, so inside them that check no longer counts.
bool ApiConnect::GrantChecksInFlight() const {
  return std::any_of(Checks.begin(), Checks.end(), [](const PendingCheck& pending) {
    return pending.Route.ends_with("/daily-check") || pending.Route.ends_with("/hourly-check");
  });
}

void ApiConnect::StartCheck(std::string_view check, std::function<void()> then) {
  if (!Config) {
    engine::ErrorLog::Write("web API: " + std::string(check) + " not sent: " + Config.Error().Message);
    return;
  }
  StartGet(UserRoute() + "/" + std::string(check), [this, then = std::move(then)] {
    // Pump puts the whole answer back into json before each waiting callback, so two askers of the
    // same check each unwrap the full body, not text already unwrapped.
    if (json) json = ReadDatasText(*json);
    then();
  });
}

// Returns null instead of a failed request when the settings are unusable; StartPost turns that
// into a response with an error.
std::unique_ptr<HttpInFlight> ApiConnect::NewPost(std::string_view route, std::string body,
                                                  std::vector<HttpHeader> extraHeaders) {
  if (!Config) {
    engine::ErrorLog::Write("web API: POST " + std::string(route) + " not sent: " + Config.Error().Message);
    return nullptr;
  }
  const ApiConfig* config = &Config.Value();
  HttpRequest request;
  request.Url = config->BaseUrl + std::string(route);
  request.Headers = HeadersFor(route);
  request.Headers.emplace_back("Content-Type", "application/json");
  // Appended after the standard headers, and replaces none of them.
  for (HttpHeader& header : extraHeaders) request.Headers.push_back(std::move(header));
  request.Body = std::move(body);
  request.TimeLimit = config->RequestTimeLimit;
  return HttpClient::StartPost(std::move(request));
}

std::optional<std::string> ApiConnect::DeviceSecret() {
  const std::string segment = EscapePathSegment(DeviceIdentifier());
  // Uses the same key as HeadersFor, so the secret returned here is the one this device's routes
  // send.
  if (auto secret = Credentials.Get(SecretKey(segment))) return secret;
  return MakeDeviceSecret(segment);
}

void ApiConnect::KeepDeviceSecretFor(std::string_view device, std::string_view secret) {
  if (!IsHeaderToken(secret)) {
    engine::ErrorLog::Write("web API: the device secret the server issued is not header text; not kept");
    return;
  }
  engine::ErrorLog::TreatAsSecret(secret);
  // device is the plain identifier here and has to be escaped. KeepDeviceSecret gets its segment
  // from a route, already escaped, and must not escape it again.
  Credentials.Set(SecretKey(EscapePathSegment(device)), secret);
}

void ApiConnect::CheckDailyRewards() {
  // Tested before asking, since the server grants the points with its answer and they would be
  // lost with nothing to add them. The callback tests again because Hooks is public and may change
  // while the request is under way.
  if (!Hooks.AddDungeonPoints) {
    engine::ErrorLog::Write("daily check not asked for: nothing is installed to add dungeon points");
    return;
  }
  StartCheck("daily-check", [this] {
    if (!json) return;
    if (Hooks.ResetAdsWatched) Hooks.ResetAdsWatched();
    const auto points = PointsIn("daily check", *json);
    if (!points || !Hooks.AddDungeonPoints) return;
    Hooks.AddDungeonPoints(*points);
    if (Hooks.ShowMessage) {
      // Without a translation the key itself is shown. It holds no placeholder, so the number is
      // then left out.
      const std::string message = engine::LocalizationTable::Translate("DailyRewards").value_or("DailyRewards");
      Hooks.ShowMessage(engine::ReplaceAll(message, "{DungeonPointsPerDay}", std::to_string(*points)));
    }
  });
}

void ApiConnect::CheckHourlyRewards() {
  if (!Hooks.AddActionPoints) {
    engine::ErrorLog::Write("hourly check not asked for: nothing is installed to add action points");
    // The update check normally follows the answer; with no request to wait for, it is started
    // here.
    CheckUpdateAvailable();
    return;
  }
  StartCheck("hourly-check", [this] {
    if (json && Hooks.AddActionPoints) {
      // Points that cannot be read are logged and skipped, and the update check below still runs.
      if (const auto points = PointsIn("hourly check", *json)) Hooks.AddActionPoints(*points);
    }
    CheckUpdateAvailable();
  });
}

void ApiConnect::CheckUpdateAvailable() {
  // With nothing to fetch from, the comparison uses whatever version is already known.
  if (!Hooks.FetchRemoteConfigs) {
    CompareWithLastVersion();
    return;
  }
  // The callback holds this, so the client must outlive the fetch.
  Hooks.FetchRemoteConfigs([this] { CompareWithLastVersion(); });
}

void ApiConnect::CompareWithLastVersion() {
  const std::string versionText = Hooks.AppVersion ? Hooks.AppVersion() : std::string(engine::Device::Version());
  // Parsed because plain text would order versions wrongly: "1.10" sorts before "1.9".
  const std::optional<VersionNumber> version = VersionNumber::Parse(versionText);
  if (!version) {
    engine::ErrorLog::Write("update check: the app version " + Quoted(versionText) + " is not a version number");
    return;
  }
  // No published version known (a failed fetch, no "last-version"): nothing newer is known.
  const std::optional<VersionNumber> lastVersion = Hooks.LastVersion ? Hooks.LastVersion() : std::nullopt;
  // An app equal to or newer than the published version stays on its screen.
  if (lastVersion && *version < *lastVersion && Hooks.LoadSceneAsynchronous)
    Hooks.LoadSceneAsynchronous("Menu,Update Available...");
}

// Needs usable settings, like RequestFor. Only "user/" routes get a secret; if none can be made or
// kept, the request still goes out without that header.
std::vector<HttpHeader> ApiConnect::HeadersFor(std::string_view route) {
  std::vector<HttpHeader> headers{{"api-key", Config.Value().ApiKey}};
  if (const auto device = DeviceSegment(route)) {
    auto secret = Credentials.Get(SecretKey(*device));
    if (!secret) secret = MakeDeviceSecret(*device);
    if (secret) headers.emplace_back(SecretHeader, std::move(*secret));
  }
  return headers;
}

// Returns a secret only once the store has kept it. Callers look for a kept one first, since this
// would overwrite it.
std::optional<std::string> ApiConnect::MakeDeviceSecret(std::string_view deviceSegment) {
  auto secret = engine::SecureRandomText(DeviceSecretLength);
  if (!secret) {
    engine::ErrorLog::Write("web API: the system's random source failed; no device secret made");
    return std::nullopt;
  }
  engine::ErrorLog::TreatAsSecret(*secret);
  // Kept before it is ever sent: a secret the server binds and this device then forgets would lock it out.
  if (!Credentials.Set(SecretKey(deviceSegment), *secret)) return std::nullopt;  // logged by the store
  return secret;
}

void ApiConnect::KeepDeviceSecret(std::string_view route, const HttpResponse& response) {
  const auto device = DeviceSegment(route);
  const auto secret = response.Header(SecretHeader);
  // Takes a secret only from a successful answer on a device's own route, so a refusal cannot
  // replace the one in use. It is stored for the device the route names, which need not be this
  // one.
  if (!device || !secret || !response.Succeeded()) return;
  if (!IsHeaderToken(*secret)) {
    engine::ErrorLog::Write("web API: the device secret the server issued is not header text; not kept");
    return;
  }
  engine::ErrorLog::TreatAsSecret(*secret);
  Credentials.Set(SecretKey(*device), *secret);  // a failure is logged by the store
}

}  // namespace game
