// The web API's account routes, each a POST of a JSON object that carries the calling "Device":
//   account/create   {"Email", "Passphrase"}  makes the account, linked to the device
//   account/sign-in  {"Email", "Passphrase"}  signs in; links the device when the account has none
//   account/refresh  {"IdToken"}              a fresh token for a valid one
//   account/move     {"IdToken"}              moves the account's game to the device (see AccountStorage)
// The first three answer {"Email", "Name", "IdToken", "CanMoveGame"}: CanMoveGame when the account's game
// lives on another device and this device has none of its own, or this device is the account's but lost
// its device secret. A move answers a new "device-secret" header for the device. Refusals: 400 (malformed),
// 401 (wrong e-mail or passphrase, a bad or expired token), 403 (a bound device without its secret), 409
// (the e-mail has an account, or the device has a game of its own), 429 (too many attempts for the e-mail).
// Passphrases and tokens are never logged or stored in the clear. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "server/http/http_request.h"
#include "server/http/http_response.h"
#include "server/metrics/server_metrics.h"
#include "server/routes/attempt_limiter.h"
#include "server/security/account_tokens.h"
#include "server/storage/account_storage.h"
#include "server/storage/record_cache.h"
#include "server/storage/storage.h"

namespace server {

class AccountRoutes {
 public:
  static constexpr size_t AttemptsPerWindow = 5;
  static constexpr double AttemptWindowSeconds = 60;

  // A cache, when given, is told of the records a move rewrites (the account storage writes them, past
  // `records`); metrics, when given, count the attempts refused.
  AccountRoutes(Storage& records, AccountStorage& accounts, AccountTokens tokens,
                std::function<int64_t()> unixSeconds, std::function<double()> steadySeconds,
                RecordCache* cache = nullptr, ServerMetrics* metrics = nullptr);

  // The answer to "account/" + action.
  HttpResponse Handle(const HttpRequest& request, std::string_view action);

 private:
  struct Call;
  HttpResponse Create(const Call& call);
  HttpResponse SignIn(const Call& call);
  HttpResponse Refresh(const Call& call);
  HttpResponse Move(const Call& call);
  HttpResponse SignedIn(const std::string& email, const Call& call);
  // The refusal of one attempt too many (429), counted.
  HttpResponse RefuseAttempt(std::string_view action);
  // Whether the call carries the right secret for its device, when the device is bound.
  bool HoldsDeviceSecret(const Call& call);

  Storage& Records;
  AccountStorage& Accounts;
  AccountTokens Tokens;
  std::function<int64_t()> UnixSeconds;
  std::function<double()> SteadySeconds;
  RecordCache* Cache;
  ServerMetrics* Metrics;
  AttemptLimiter Attempts{AttemptsPerWindow, AttemptWindowSeconds};
};

}  // namespace server
