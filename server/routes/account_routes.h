// The web API's account routes, each a POST of a JSON object that carries the calling "Device":
//   account/create   {"Email", "Passphrase"}  makes the account, linked to the device
//   account/sign-in  {"Email", "Passphrase"}  signs in; links the device when the account has none
//   account/refresh  {"IdToken"}              a fresh token for a valid one
//   account/move     {"IdToken"}              moves the account's game to the device (see AccountStorage)
// The first three answer {"Email", "Name", "IdToken", "CanMoveGame"}: CanMoveGame when a move would be taken
// here: the account's link holds, and its game lives on another device while this one shows its own secret
// (or has none yet) and has no game of its own, or this device is the account's but lost its device secret.
// A move answers a new "device-secret" header for the device.
//
// Possession of a device: a call that links a device, or moves a game onto it, shows the device's secret
// when the device is bound (403 otherwise); a link is made under that secret, or under the one the call
// offers for a device not yet bound. A move takes a game (or a new secret) from the account's device only
// while that link holds (AccountStorage): the passphrase alone never takes a bound device that the account
// was not linked to with its secret. A call from the account's own device that shows its secret brings the
// link up to date (links stored before they kept a secret, a device reset and bound again).
//
// Refusals: 400 (malformed), 401 (wrong e-mail or passphrase, a bad or expired token), 403 (a bound device
// without its secret; a link that does not hold), 409 (the e-mail has an account, or the device has a game
// of its own), 429 with Retry-After (too many attempts for the address or the account; every hashing
// thread busy and its queue full).
//
// Create and sign-in run on the hashing executor, a few threads of their own with a bounded queue, from the
// network thread: their answer is left for Later, so a burst of them never takes a storage thread. Each
// Argon2id hash takes 64 MiB; bodies over 8 KiB are refused (413) before they are read. Passphrases and
// tokens are never logged or stored in the clear. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/http_request.h"
#include "server/http/http_response.h"
#include "server/http/storage_executor.h"
#include "server/metrics/server_metrics.h"
#include "server/routes/attempt_limiter.h"
#include "server/security/account_tokens.h"
#include "server/storage/account_storage.h"
#include "server/storage/record_cache.h"
#include "server/storage/storage.h"

namespace server {

class AccountRoutes {
 public:
  // Sign-ins, creations and moves a minute, per account and per client network (an IPv4 address, an IPv6
  // /64: a household, a carrier's shared address).
  static constexpr size_t AttemptsPerAccount = 5;
  static constexpr size_t AttemptsPerNetwork = 10;
  static constexpr double AttemptWindowSeconds = 60;
  // For the hashing executor: each hash takes 64 MiB, so only a few run at once, and a burst beyond a short
  // queue is asked to come back rather than wait.
  static constexpr size_t HashingThreads = 4;
  static constexpr size_t HashingQueue = 16;
  static constexpr size_t LongestBody = 8 * 1024;

  // A cache, when given, is told of the records a move rewrites (the account storage writes them, past
  // `records`); metrics, when given, count the attempts refused. `hashing` must be drained before the
  // answers it sends can no longer be taken (after the HTTP server's Run).
  AccountRoutes(Storage& records, AccountStorage& accounts, AccountTokens tokens, StorageExecutor& hashing,
                std::function<int64_t()> unixSeconds, std::function<double()> steadySeconds,
                RecordCache* cache = nullptr, ServerMetrics* metrics = nullptr);

  // The answer to "account/" + action; create and sign-in need no storage thread (their storage work is done
  // on the hashing executor) and leave their answer for Later. None when the answer needs the storage and
  // `mayUseStorage` is false (see ApiRouter::AnswerWithoutStorage).
  std::optional<HttpResponse> Handle(const HttpRequest& request, std::string_view action, bool mayUseStorage = true);

 private:
  struct Call;
  // What a call shows of its device.
  struct DeviceProof {
    std::optional<std::string> Bound;           // the device's secret hash; none when it has none
    bool Holds = false;                         // the call shows that secret, or there is none
    std::optional<std::string> LinkSecretHash;  // what a link made now is made under
  };

  HttpResponse Create(const Call& call);
  HttpResponse SignIn(const Call& call);
  HttpResponse Refresh(const Call& call);
  HttpResponse Move(const Call& call);
  HttpResponse SignedIn(const std::string& email, const Call& call, const DeviceProof& proof);
  DeviceProof Prove(const Call& call);
  bool CanMoveHere(const Account& account, const Call& call, const DeviceProof& proof);
  void RenewLink(const Account& account, const Call& call, const DeviceProof& proof);
  // A 429 with Retry-After when the call's client network, or the account, has no room for one more attempt.
  std::optional<HttpResponse> OverNetworkLimit(const Call& call);
  std::optional<HttpResponse> OverAccountLimit(const Call& call, std::string_view email);
  // The refusal, counted when there is one.
  std::optional<HttpResponse> Counted(std::optional<HttpResponse> refusal);
  // An answer left for Later: work runs on the hashing executor.
  HttpResponse OnHashingThread(const Call& call, std::function<HttpResponse()> work);

  Storage& Records;
  AccountStorage& Accounts;
  AccountTokens Tokens;
  StorageExecutor& Hashing;
  std::function<int64_t()> UnixSeconds;
  std::function<double()> SteadySeconds;
  RecordCache* Cache;
  ServerMetrics* Metrics;
  AttemptLimiter AccountAttempts{AttemptsPerAccount, AttemptWindowSeconds};
  AttemptLimiter NetworkAttempts{AttemptsPerNetwork, AttemptWindowSeconds};
};

}  // namespace server
