// The client of the game's web API: the item catalogue, the player's record, the name and connection checks,
// the daily and hourly reward checks, the account POSTs and the saves (which SaveQueue sends).
//
// Every request carries the "api-key" header. Each device's routes carry its device secret ("device-secret"),
// kept in the credential store under "DeviceSecret." and the device's route segment. The client makes it
// itself from the system's secure random source and keeps it before its first request, so the server binds
// it on first sight and a retry after a lost answer is taken; a secret the server issues instead (the
// "device-secret" answer header) replaces it. Every save also carries "save-sequence", a number larger than
// any earlier save of this installation.
//
// No request blocks: every one runs on its own, so a hanging server never stops the game. They are moved on
// by Pump(), the one request pump, which the game session runs before every frame of the app's loop whatever
// screen is shown; no request is dropped when a screen changes, and every callback runs once its request has
// ended. The client lives as long as the game session that owns it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/credential_store.h"
#include "engine/platform/settings.h"
#include "game/net/api_config.h"
#include "game/net/api_hooks.h"
#include "game/net/http_in_flight.h"
#include "game/net/http_response.h"
#include "game/net/save_sequence.h"

namespace game {

class ApiConnect {
 public:
  // config is the settings, or why there are none usable: then every request fails at once, logged with
  // that reason. settings keep the save sequence's run count; credentials keep the device secrets.
  ApiConnect(base::Result<ApiConfig> config, engine::Settings& settings, engine::CredentialStore& credentials);
  ApiConnect(const ApiConnect&) = delete;
  ApiConnect& operator=(const ApiConnect&) = delete;

  // The answer text of the last GET, or of the last daily or hourly check's "Datas"; none after a failure,
  // never an earlier answer.
  std::optional<std::string> json;
  // The HTTP status of the last GET: 0 when no answer came (no connection, the time limit), 403 when the
  // server refused this device's secret.
  long LastStatus = 0;
  // The newest published version of the app as the server's remote configuration last said it: none until an
  // answer from the server itself came, the empty text when it named none (see RemoteSettings).
  std::optional<std::string> LastPublishedVersion;
  ApiHooks Hooks;

  // The identifier the routes name this device by: the configured one, else the platform's.
  std::string DeviceIdentifier() const;
  // "user/" + the device identifier escaped as one path segment: the start of this device's routes.
  std::string UserRoute() const;

  // Starts the GET of route (appended to the base URL as it is: escape any outside text in it with
  // EscapePathSegment) and returns at once; Pump finishes it: once it has ended, json holds the answer text
  // (none when the request failed), LastStatus its status, and `then` runs. The same route is never asked
  // twice at once: a start while it is in flight waits for that request's answer, and its `then` runs with it.
  void StartGet(std::string route, std::function<void()> then);

  // Starts posting a save document to "user/" + device + "/save" with the next save sequence number, and
  // returns at once; Pump hands the response to landed (at once, with the reason, when it cannot be sent).
  void StartSave(std::string_view device, std::string document, std::function<void(const HttpResponse&)> landed);
  // The request pump: moves every request in flight on, and runs the callbacks of those that have ended.
  void Pump();
  // The requests in flight, saves included.
  size_t RequestsInFlight() const { return Checks.size() + Posts.size(); }
  // Whether a daily or hourly check is in flight: a save waits for them, so a new player's first save never
  // races the day's grant (the server grants it only to a record it already keeps).
  bool GrantChecksInFlight() const;

  // Starts a POST of a JSON body to route with the "api-key" header and returns at once; Pump hands its
  // response to landed once it has ended (at once, with the reason, when the settings are unusable).
  void StartPost(std::string_view route, std::string body, std::vector<HttpHeader> extraHeaders,
                 std::function<void(const HttpResponse&)> landed);
  // The device secret kept for this device, made and kept now when there is none (the account routes show
  // it: a device links to an account under the secret it will bind); none when it cannot be made or kept.
  // And keeping one the server issued outside this device's own routes (a record moved here).
  std::optional<std::string> DeviceSecret();
  void KeepDeviceSecretFor(std::string_view device, std::string_view secret);

  // The daily check, started here and finished by Pump when its answer comes: "Datas" of
  // ".../daily-check" is the dungeon points due now, kept in json. When some are due, NbAdsWatched is reset,
  // the points are added and the "DailyRewards" message shows how many.
  void CheckDailyRewards();
  // The hourly check, started here and finished by Pump: "Datas" of ".../hourly-check" is the action
  // points due now, kept in json and added without a message; then, in every case, the update check.
  void CheckHourlyRewards();
  // Asks for a fresh remote configuration, and once its answer has landed, when the app's version is below
  // the last published one as last received, goes to the menu through the loading screen with
  // "Update Available...".
  void CheckUpdateAvailable();

 private:
  std::vector<HttpHeader> HeadersFor(std::string_view route);
  // A new secret for the device, kept in the credential store; none when it cannot be made or kept.
  std::optional<std::string> MakeDeviceSecret(std::string_view deviceSegment);
  void KeepDeviceSecret(std::string_view route, const HttpResponse& response);
  // Starts the GET of this device's check route ("daily-check"); `then` runs once it has ended, with its
  // "Datas" text in json.
  void StartCheck(std::string_view check, std::function<void()> then);
  HttpRequest RequestFor(std::string_view route);
  // The POST itself, under way; none when the settings are unusable (logged).
  std::unique_ptr<HttpInFlight> NewPost(std::string_view route, std::string body, std::vector<HttpHeader> extraHeaders);
  // The second half of the update check: the app's version against the last published one.
  void CompareWithLastVersion();

  struct PendingCheck {
    std::string Route;
    std::unique_ptr<HttpInFlight> Request;
    std::vector<std::function<void()>> Then;  // every caller that asked for the route while it was in flight
  };

  base::Result<ApiConfig> Config;
  engine::CredentialStore& Credentials;
  SaveSequence Sequence;
  std::vector<PendingCheck> Checks;
  struct PendingPost {
    std::unique_ptr<HttpInFlight> Request;
    std::function<void(const HttpResponse&)> Landed;
  };
  std::vector<PendingPost> Posts;
};

}  // namespace game
