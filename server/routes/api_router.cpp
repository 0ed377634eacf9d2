#include "server/routes/api_router.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "server/http/api_answers.h"
#include "server/routes/path_segment.h"
#include "server/routes/player_name.h"
#include "server/routes/save_validation.h"
#include "server/security/secrets.h"

namespace server {

namespace {

constexpr size_t DeviceSecretLength = 32;  // about 190 bits from [A-Za-z0-9]
constexpr int64_t SecondsPerDay = 86400;

HttpResponse Answer(std::string route, std::string body, int status = 200) {
  HttpResponse response;
  response.Status = status;
  response.Body = std::move(body);
  response.Route = std::move(route);
  return response;
}

HttpResponse Refuse(std::string route, int status, std::string_view message) {
  return Answer(std::move(route), ErrorBody(message), status);
}

// A 405 carries the permitted method in the Allow header as well as in the message, as HTTP asks.
HttpResponse WrongMethod(std::string route, const char* allowed) {
  auto response = Refuse(std::move(route), 405, std::string("use ") + allowed + " on this route");
  response.Headers.emplace_back("Allow", allowed);
  return response;
}

// The save sequence header: none when absent, -1 when it is not a decimal number that fits.
std::optional<int64_t> ParseSequence(const std::string* header) {
  if (!header) return std::nullopt;
  int64_t value = -1;
  const auto [end, error] = std::from_chars(header->data(), header->data() + header->size(), value);
  // "42" gives 42. "42x" stops before the end, "" has no digits and "9223372036854775808"
  // overflows, so each gives -1. The test for '-' also catches "-0", which would otherwise parse
  // as 0.
  if (error != std::errc() || end != header->data() + header->size() || header->empty() || (*header)[0] == '-') {
    return -1;
  }
  return value;
}

constexpr const char* BadSequence = "save-sequence must be a decimal number below 2^63";
constexpr const char* SaveRoute = "user/{device}/save";
constexpr const char* Unchanged = "{\"Saved\":\"unchanged\"}";

HttpResponse StoredAnswer(bool written, ServerMetrics* metrics) {
  if (metrics) metrics->Saved(written ? SaveOutcome::Stored : SaveOutcome::Older);
  return Answer(SaveRoute, written ? "{\"Saved\":\"stored\"}" : "{\"Saved\":\"ignored\"}");
}

// The answer to the failure being handled, under the route it failed on.
HttpResponse FailureOf(std::string route) {
  auto response = FailureAnswer();
  response.Route = std::move(route);
  return response;
}

// A queued write that failed, answered as a failure on a storage thread is.
HttpResponse QueuedFailure(const std::string& message) {
  try {
    throw StorageError(message);
  } catch (const StorageError&) {
    return FailureOf(SaveRoute);
  }
}

// The refusal of a save's own faults, in its save-sequence header or its body; none for a save that may be
// stored.
std::optional<HttpResponse> SaveFault(const HttpRequest& request, const std::string& route, std::string_view device) {
  const auto sequence = ParseSequence(request.Header("save-sequence"));
  if (sequence && *sequence < 0) return Refuse(route, 400, BadSequence);
  auto accepted = ValidateSave(device, request.Body);
  if (!accepted) return Refuse(route, 400, accepted.Error().Message);
  return std::nullopt;
}

}  // namespace

ApiRouter::ApiRouter(Storage& storage, ApiSettings settings, RecordCache* cache)
    : Records(storage),
      Settings(std::move(settings)),
      Cache(cache),
      SaveLimit(Settings.SavesPerSecond, Settings.SaveBurst),
      FirstContacts(Settings.FirstContacts),
      RecordBudget(Settings.LargeRecords),
      Readiness([&storage] { storage.Ping(); }, Settings.ReadyBound) {
  if (!Settings.UnixSeconds) {
    Settings.UnixSeconds = [] {
      return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  }
  if (!Settings.SteadySeconds) {
    Settings.SteadySeconds = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
  }
}

// The optional is read without a check because, with storage allowed, each path ends in an answer.
// A new step may return none only when `mayUseStorage` is false.
HttpResponse ApiRouter::Handle(const HttpRequest& request) { return *Guarded(request, true); }

std::optional<HttpResponse> ApiRouter::AnswerWithoutStorage(const HttpRequest& request) {
  return Guarded(request, false);
}

std::optional<HttpResponse> ApiRouter::Guarded(const HttpRequest& request, bool mayUseStorage) {
  try {
    return Route(request, mayUseStorage);
  } catch (const std::exception&) {
    return FailureAnswer();
  }
}

std::optional<HttpResponse> ApiRouter::Route(const HttpRequest& request, bool mayUseStorage) {
  std::string_view path = request.Target;
  path = path.substr(0, path.find('?'));
  // HEAD is a GET without the body (the HTTP layer drops it) on the routes that only read.
  const bool isGet = request.Method == "GET" || request.Method == "HEAD";

  // Liveness: the process answers. It never touches the storage, so a slow database cannot fail it.
  if (path == "/healthz") return isGet ? Answer("healthz", "{\"Status\":\"ok\"}") : WrongMethod("healthz", "GET");
  if (path == "/readyz") {
    if (!isGet) return WrongMethod("readyz", "GET");
    if (!mayUseStorage) return std::nullopt;  // the ping may wait: not on a network thread
    if (Readiness.Ready()) return Answer("readyz", "{\"Status\":\"ready\"}");
    return Refuse("readyz", 503, "the storage does not answer");
  }
  constexpr std::string_view Base = "/api/";
  if (!path.starts_with(Base)) return Refuse("-", 404, "no such route");

  const std::string* key = request.Header("api-key");
  if (!key || !ConstantTimeEquals(*key, Settings.ApiKey)) return Refuse("-", 401, "missing or wrong api-key header");

  const std::string_view route = path.substr(Base.size());
  if (route == "items") return isGet ? Answer("items", Settings.Catalogue) : WrongMethod("items", "GET");
  if (route == "check-internet") return isGet ? Answer("check-internet", "true") : WrongMethod("check-internet", "GET");
  if (route == "config") return isGet ? Config() : WrongMethod("config", "GET");
  if (route.starts_with("check-name/")) {
    const std::string_view segment = route.substr(std::string_view("check-name/").size());
    if (segment.find('/') != std::string_view::npos) return Refuse("-", 404, "no such route");
    return isGet ? CheckName(segment, mayUseStorage) : WrongMethod("check-name/{name}", "GET");
  }
  if (route.starts_with("account/") && Settings.AccountRoute) {
    return Settings.AccountRoute(request, route.substr(std::string_view("account/").size()), mayUseStorage);
  }
  if (route.starts_with("user/")) {
    const std::string_view rest = route.substr(std::string_view("user/").size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return DeviceRoute(request, rest, "", mayUseStorage);
    if (slash + 1 == rest.size()) return Refuse("-", 404, "no such route");  // "user/D/"
    return DeviceRoute(request, rest.substr(0, slash), rest.substr(slash + 1), mayUseStorage);
  }
  return Refuse("-", 404, "no such route");
}

std::optional<HttpResponse> ApiRouter::DeviceRoute(const HttpRequest& request, std::string_view device,
                                                   std::string_view action, bool mayUseStorage) {
  std::string route;
  const char* method = "GET";
  if (action.empty()) {
    route = "user/{device}";
  } else if (action == "daily-check" || action == "hourly-check") {
    route = "user/{device}/" + std::string(action);
  } else if (action == "save") {
    route = "user/{device}/save";
    method = "POST";
  } else {
    return Refuse("-", 404, "no such route");
  }
  if (request.Method != method) return WrongMethod(route, method);
  if (!IsValidDeviceId(device)) {
    return Refuse(route, 400, "the device id must be 8 to 128 characters of A-Z, a-z, 0-9, '_' and '-'");
  }
  try {
    return DeviceAction(request, device, action, route, mayUseStorage);
  } catch (const std::exception&) {
    return FailureOf(route);  // counted against its route: a failed save is a failed save in the metrics
  }
}

std::optional<HttpResponse> ApiRouter::DeviceAction(const HttpRequest& request, std::string_view device,
                                                    std::string_view action, const std::string& route,
                                                    bool mayUseStorage) {
  const uint64_t ticket = Cache ? Cache->Ticket(device) : 0;  // before the first read
  const auto known = Cache ? Cache->Find(device) : nullptr;
  const std::string* secret = request.Header("device-secret");
  // A secret the cache holds is the storage's; any other is checked against the storage.
  const bool secretKnown = known && secret && ConstantTimeEquals(Sha256Hex(*secret), known->SecretHash);
  auto cached = secretKnown ? FromCache(route, device, action, known) : std::nullopt;
  if (Settings.Metrics && !mayUseStorage) Settings.Metrics->CacheLookup(cached.has_value());  // once a request
  if (cached) return cached;
  if (!mayUseStorage) return secretKnown && action == "save" ? QueueSave(request, device, *known) : std::nullopt;

  const auto secretHash = secretKnown ? std::optional(known->SecretHash) : Records.DeviceSecretHash(device);
  const CacheFill remember{Cache, device, ticket, secretHash};
  if (secretHash) {
    if (!secret) return Refuse(route, 403, "this device is bound: send its device-secret header");
    if (!secretKnown) {
      if (!ConstantTimeEquals(Sha256Hex(*secret), *secretHash)) return Refuse(route, 403, "wrong device-secret");
      remember(std::nullopt);  // the device's next requests check the secret in memory
    }
  } else {
    // A first contact: it may bind the device and create its record, so it is counted before anything that
    // writes. A refused one leaves the storage as it was.
    if (secret && !IsAcceptableDeviceSecret(*secret)) {
      return Refuse(route, 400, "a device-secret is 32 to 128 characters of A-Z, a-z, 0-9, '_' and '-'");
    }
    // A save is checked first: one refused binds nothing and uses up no first contact.
    if (action == "save") {
      if (auto refusal = SaveFault(request, route, device)) return refusal;
    }
    if (const auto wait = FirstContacts.Take(request.ClientNetwork, Settings.SteadySeconds())) {
      if (Settings.Metrics) Settings.Metrics->FirstContactRefused();
      auto response = Refuse(route, 429, "too many new devices from this network, try again later");
      response.Headers.emplace_back("Retry-After", std::to_string(*wait));
      return response;
    }
    if (secret) {
      if (auto refusal = BindClientSecret(route, device, *secret)) return refusal;
    } else if (action.empty()) {
      return Fetch(device, true, remember);
    }
  }

  if (action.empty()) return Fetch(device, false, remember);
  if (action == "save") return Save(request, device, remember, secretKnown ? known.get() : nullptr);
  const int64_t now = Settings.UnixSeconds();
  if (action == "daily-check") {
    const auto points = Records.ClaimDailyGrant(device, now / SecondsPerDay);
    return Answer(route, points ? DatasNumber(*points) : DatasNull());
  }
  const auto points = Records.ClaimHourlyGrant(device, now, Settings.Hourly);
  return Answer(route, points ? DatasNumber(*points) : DatasNull());
}

// None means the device now holds this secret and the request may go on.
std::optional<HttpResponse> ApiRouter::BindClientSecret(const std::string& route, std::string_view device,
                                                        const std::string& secret) {
  const std::string hash = Sha256Hex(secret);
  if (Records.BindDeviceSecret(device, hash)) return std::nullopt;
  // Another request bound the device meanwhile: the same client's retry, sent before its first request was
  // answered, passes; a rival's secret does not.
  const auto bound = Records.DeviceSecretHash(device);
  if (bound && ConstantTimeEquals(hash, *bound)) return std::nullopt;
  return Refuse(route, 403, "wrong device-secret");
}

void ApiRouter::CacheFill::operator()(std::optional<RecordCache::Record> stored) const {
  if (Cache && SecretHash) Cache->Fill(Device, Ticket, *SecretHash, std::move(stored));
}

std::optional<HttpResponse> ApiRouter::FromCache(const std::string& route, std::string_view device,
                                                 std::string_view action,
                                                 const std::shared_ptr<const RecordCache::Entry>& known) {
  if (!known->Stored || !action.empty()) return std::nullopt;
  // The answer made at the first fetch of this version, sent from the cache as it is.
  auto response = Answer(route, "");
  response.SharedBody = Cache->Answer(device, *known, DatasText);
  response.SharedBodyOwner = known;
  return response;
}

// None means the save may go on. Each path of a save calls this once, so one save counts once
// against the device's rate.
std::optional<HttpResponse> ApiRouter::OverSaveLimit(const std::string& route, std::string_view device) {
  if (SaveLimit.Allow(device, Settings.SteadySeconds())) return std::nullopt;
  auto response = Refuse(route, 429, "too many saves for this device, slow down");
  response.Headers.emplace_back("Retry-After", "1");
  return response;
}

HttpResponse ApiRouter::Fetch(std::string_view device, bool issueSecret, const CacheFill& remember) {
  const std::string route = "user/{device}";
  auto response = Answer(route, "");
  if (issueSecret) {
    std::string secret = RandomToken(DeviceSecretLength);
    // Two first fetches at once: the one that binds first gets the secret, the other is refused.
    if (!Records.BindDeviceSecret(device, Sha256Hex(secret))) {
      return Refuse(route, 403, "this device is bound: send its device-secret header");
    }
    response.Headers.emplace_back("device-secret", std::move(secret));
  }
  const auto record = Records.LoadRecord(device);
  response.Body = record ? DatasText(record->Document) : DatasNull();
  if (record && !issueSecret) remember(RecordCache::Record::Of(std::move(record->Document), record->Version));
  return response;
}

HttpResponse ApiRouter::Save(const HttpRequest& request, std::string_view device, const CacheFill& remember,
                             const RecordCache::Entry* known) {
  const std::string route = SaveRoute;
  const auto sequence = ParseSequence(request.Header("save-sequence"));
  if (sequence && *sequence < 0) return Refuse(route, 400, BadSequence);
  // A player standing still sends the same record every 5 seconds: already checked and stored, when it is
  // still the version it was compared with. The record the cache holds may be from before a write made
  // elsewhere or still in flight, so the database decides, in the write of the save's number.
  std::optional<RecordVersion> unchangedAt;  // the version of the stored record the body equals
  std::optional<StoredRecord> read;          // the record, when the cache did not hold it
  if (known && known->Stored) {
    if (known->Stored->Holds(request.Body)) unchangedAt = known->Stored->Version;
  } else if ((read = Records.LoadRecord(device)) && read->Document == request.Body) {
    unchangedAt = read->Version;
  }
  if (auto refusal = OverSaveLimit(route, device)) return *refusal;
  if (unchangedAt && Records.SaveUnchanged(device, *unchangedAt, sequence)) {
    if (read) remember(RecordCache::Record::Of(std::move(read->Document), read->Version));
    if (Settings.Metrics) Settings.Metrics->Saved(SaveOutcome::Unchanged);
    return Answer(route, Unchanged);
  }
  // Changed, or written since it was compared: stored whole.
  auto ready = ReadyToStore(request, device, sequence);
  if (ready.index() == 0) return std::get<0>(std::move(ready));
  const bool written = Records.WriteDocument(*std::get<1>(ready)).has_value();
  return StoredAnswer(written, Settings.Metrics);
}

std::variant<HttpResponse, std::shared_ptr<DocumentWrite>> ApiRouter::ReadyToStore(const HttpRequest& request,
                                                                                    std::string_view device,
                                                                                    std::optional<int64_t> sequence) {
  auto accepted = ValidateSave(device, request.Body);
  if (!accepted) return Refuse(SaveRoute, 400, accepted.Error().Message);
  auto& save = accepted.Value();

  auto stored = StoredDocument::Of(request.Body);
  if (const auto refusal = RecordBudget.Take(request.ClientNetwork, stored.Bytes.size(), Settings.SteadySeconds())) {
    auto response = Refuse(SaveRoute, 429, refusal->Message);
    response.Headers.emplace_back("Retry-After", std::to_string(refusal->RetryAfterSeconds));
    return response;
  }
  return std::make_shared<DocumentWrite>(DocumentWrite{std::string(device), std::move(stored), sequence,
                                                       std::move(save.PseudoKey), save.PointsPerDay,
                                                       Settings.UnixSeconds()});
}

// The answer is sent by the writer's thread. The HTTP layer keeps the request as it is until then.
std::optional<HttpResponse> ApiRouter::QueueSave(const HttpRequest& request, std::string_view device,
                                                 const RecordCache::Entry& known) {
  if (!known.Stored) return std::nullopt;
  const auto sequence = ParseSequence(request.Header("save-sequence"));
  if (sequence && *sequence < 0) return Refuse(SaveRoute, 400, BadSequence);
  const std::optional<RecordVersion> unchangedAt =
      known.Stored->Holds(request.Body) ? std::optional(known.Stored->Version) : std::nullopt;
  if (!Queued.TryBegin()) return std::nullopt;
  std::optional<std::shared_ptr<DocumentWrite>> write;
  try {
    if (auto refusal = OverSaveLimit(SaveRoute, device)) {
      Queued.End();
      return refusal;
    }
    if (!unchangedAt) {
      auto ready = ReadyToStore(request, device, sequence);
      if (ready.index() == 0) {
        Queued.End();
        return std::get<0>(std::move(ready));
      }
      write = std::get<1>(std::move(ready));
    }
  } catch (...) {
    Queued.End();
    throw;
  }
  auto later = Answer(SaveRoute, "");
  later.Later = [this, &request, device = std::string(device), sequence, unchangedAt,
                 write = std::move(write)](std::function<void(HttpResponse)> send) {
    if (write) return QueueStore(*write, std::move(send));
    Records.QueueSaveUnchanged(device, *unchangedAt, sequence, [this, &request, device, sequence, send](
                                                                    WriteOutcome<bool> outcome) {
      if (outcome.index() == 1) {
        send(QueuedFailure(std::get<1>(outcome)));
      } else if (std::get<0>(outcome)) {
        if (Settings.Metrics) Settings.Metrics->Saved(SaveOutcome::Unchanged);
        send(Answer(SaveRoute, Unchanged));
      } else {
        // Written since it was compared: checked and stored whole, as a changed save.
        try {
          auto ready = ReadyToStore(request, device, sequence);
          if (ready.index() == 1) return QueueStore(std::get<1>(std::move(ready)), send);
          send(std::get<0>(std::move(ready)));
        } catch (const std::exception&) {
          send(FailureOf(SaveRoute));
        }
      }
      Queued.End();
    });
  };
  return later;
}

void ApiRouter::QueueStore(std::shared_ptr<DocumentWrite> write, std::function<void(HttpResponse)> send) {
  Records.QueueWriteDocument(std::move(write), [this, send = std::move(send)](
                                                   WriteOutcome<std::optional<RecordVersion>> outcome) {
    send(outcome.index() == 1 ? QueuedFailure(std::get<1>(outcome))
                              : StoredAnswer(std::get<0>(outcome).has_value(), Settings.Metrics));
    Queued.End();
  });
}

std::optional<HttpResponse> ApiRouter::CheckName(std::string_view segment, bool mayUseStorage) {
  const std::string route = "check-name/{name}";
  const auto name = PercentDecodeSegment(segment);
  // A name that cannot be decoded or is badly formed is answered "false" with status 200, without
  // the storage, so a network thread can give this answer too.
  if (!name || !IsWellFormedName(*name)) return Answer(route, "false");
  if (!mayUseStorage) return std::nullopt;
  // The answer is the reverse of the lookup: "true" means the name is free. The name is folded
  // first, so spellings that fold alike count as the same name.
  return Answer(route, Records.PseudoTaken(FoldName(*name)) ? "false" : "true");
}

// Without a LastVersion the member is left out altogether, giving {"Origin":"server"}, not an
// empty or null value.
HttpResponse ApiRouter::Config() const {
  std::string body = "{\"Origin\":\"server\"";
  if (Settings.LastVersion) body += ",\"last-version\":" + JsonString(*Settings.LastVersion);
  body += "}";
  return Answer("config", std::move(body));
}

}  // namespace server
