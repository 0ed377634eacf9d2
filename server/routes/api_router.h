// The web API: maps a request to its answer over a Storage. Every route lives under "/api/" and needs the
// "api-key" header; "/healthz" (the process lives) and "/readyz" (its storage answers) without it. Answers
// keep the forms the game client reads: the whole body for "items", "check-internet" and "check-name/…",
// the "Datas" envelope for the "user/…" routes.
//
// Device binding (trust on first use): the client makes its device secret itself and sends it in the
// "device-secret" header from its first request on; the first secret seen for D binds it, so the retry of a
// request whose answer was lost is taken. A first fetch without one (an older client) answers with a new
// secret in the "device-secret" header instead. Every later "user/" + D… request must carry the bound
// secret (403 otherwise). The server keeps only the secret's SHA-256. Requests for a device not yet bound
// are first contacts, limited per client network and in total (429 with Retry-After); what records hold
// past a free size is limited in the same way, per hour (LargeRecordBudget).
//
// Save ordering: a save may carry "save-sequence" (a decimal number that grows with every save the device
// makes, across runs of the game); one not newer than the stored number is ignored and still answered 200.
// A save is unchanged only while the record it equals is still the version stored, as the database says
// in the write of its number; any other save is stored whole, so every save answered was stored.
//
// Record cache: given one, a fetch is answered from memory when the cache knows the device, on the network
// thread too; a save that changes nothing reads no record, only the database's word on the version. A save
// of a device the cache knows (its secret and its record) is decided on the network thread and handed to
// the storage's writer without waiting: the writer's thread answers it once its transaction has committed,
// so no storage thread is woken for it.
//
// Thread-safe: Handle runs on many threads at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "server/http/http_request.h"
#include "server/http/http_response.h"
#include "server/metrics/server_metrics.h"
#include "server/routes/first_contact_limiter.h"
#include "server/routes/large_record_budget.h"
#include "server/routes/readiness_probe.h"
#include "server/routes/save_rate_limiter.h"
#include "server/routes/saves_in_flight.h"
#include "server/storage/record_cache.h"
#include "server/storage/storage.h"

namespace server {

struct ApiSettings {
  std::string ApiKey;
  std::string Catalogue;                   // the checked catalogue document, served as it is
  std::optional<std::string> LastVersion;  // the "last-version" remote configuration value
  HourlyRule Hourly;
  double SavesPerSecond = 20;  // per device, sustained
  double SaveBurst = 60;       // per device, at once
  FirstContactLimits FirstContacts;
  LargeRecordLimits LargeRecords;
  std::chrono::milliseconds ReadyBound{2000};  // "/readyz" answers 503 when the storage takes longer
  // Clocks; the real ones when left empty. Unix seconds decide grants, steady seconds the save limit.
  std::function<int64_t()> UnixSeconds;
  std::function<double()> SteadySeconds;
  // The "account/…" routes, given the part after "account/"; none answers them 404. Like AnswerWithoutStorage,
  // it answers none when the answer needs the storage and `mayUseStorage` is false.
  std::function<std::optional<HttpResponse>(const HttpRequest& request, std::string_view action, bool mayUseStorage)>
      AccountRoute;
  ServerMetrics* Metrics = nullptr;  // counts saves by outcome and first-contact refusals; none when off
};

class ApiRouter {
 public:
  // A cache, when given, must be the one `storage` tells of its writes (CachedStorage).
  ApiRouter(Storage& storage, ApiSettings settings, RecordCache* cache = nullptr);

  // The answer, made however long the storage takes. Never throws: a storage failure is a 503 and is
  // written to the error log.
  HttpResponse Handle(const HttpRequest& request);
  // The answer when making it needs no storage (the health check, the catalogue, the configuration, a
  // refusal of the request's form or key; a sign-in left for the hashing threads, HttpResponse::Later), so
  // the network thread can give it at once whatever the storage does; none when it needs the storage, and
  // then nothing was done: Handle makes the answer on a thread that may wait.
  std::optional<HttpResponse> AnswerWithoutStorage(const HttpRequest& request);
  // Returns once every save handed to the writer by AnswerWithoutStorage has been answered; for the end,
  // after the HTTP layer has stopped.
  void DrainQueuedSaves() { Queued.Drain(); }

  // Saves handed to the writer at once, at most: as many as one SQLite transaction carries. Past that the
  // storage is slow, and saves wait on storage threads, whose queue gives them up after the storage wait.
  static constexpr size_t QueuedSaveBound = 256;

 private:
  // Each step answers, or gives none where it would touch the storage and `mayUseStorage` is false.
  std::optional<HttpResponse> Guarded(const HttpRequest& request, bool mayUseStorage);
  std::optional<HttpResponse> Route(const HttpRequest& request, bool mayUseStorage);
  std::optional<HttpResponse> DeviceRoute(const HttpRequest& request, std::string_view device,
                                          std::string_view action, bool mayUseStorage);
  // The route's work, once the request names a well-formed device; a storage failure throws.
  std::optional<HttpResponse> DeviceAction(const HttpRequest& request, std::string_view device,
                                           std::string_view action, const std::string& route, bool mayUseStorage);
  // Binds the client's own (well-formed) secret to a device that has none; a refusal when another secret
  // was bound first.
  std::optional<HttpResponse> BindClientSecret(const std::string& route, std::string_view device,
                                               const std::string& secret);
  // What a fetch or a save read from the storage, kept in the cache (when there is one) for the next ones.
  struct CacheFill {
    RecordCache* Cache;
    std::string_view Device;
    uint64_t Ticket;
    const std::optional<std::string>& SecretHash;
    void operator()(std::optional<RecordCache::Record> stored) const;
  };
  // The fetch the cache can answer, for a client that sent the secret it knows; none when it cannot (the
  // storage path then answers, refusals included).
  std::optional<HttpResponse> FromCache(const std::string& route, std::string_view device, std::string_view action,
                                        const std::shared_ptr<const RecordCache::Entry>& known);
  HttpResponse Fetch(std::string_view device, bool issueSecret, const CacheFill& remember);
  // `known`: what the cache holds of the device, when the client sent the secret it knows.
  HttpResponse Save(const HttpRequest& request, std::string_view device, const CacheFill& remember,
                    const RecordCache::Entry* known);
  // The save the cache can decide, handed to the writer (an answer for Later) or refused; none when it must
  // wait on a storage thread (the cache does not hold the record, too many saves are queued already).
  std::optional<HttpResponse> QueueSave(const HttpRequest& request, std::string_view device,
                                        const RecordCache::Entry& known);
  // A checked, packed write of the save within the large-record budgets, or its refusal.
  std::variant<HttpResponse, std::shared_ptr<DocumentWrite>> ReadyToStore(const HttpRequest& request,
                                                                          std::string_view device,
                                                                          std::optional<int64_t> sequence);
  // Hands the write to the writer; `send` gets the answer on the writer's thread.
  void QueueStore(std::shared_ptr<DocumentWrite> write, std::function<void(HttpResponse)> send);
  std::optional<HttpResponse> OverSaveLimit(const std::string& route, std::string_view device);
  std::optional<HttpResponse> CheckName(std::string_view segment, bool mayUseStorage);
  HttpResponse Config() const;

  Storage& Records;
  ApiSettings Settings;
  RecordCache* Cache;
  SaveRateLimiter SaveLimit;
  FirstContactLimiter FirstContacts;
  LargeRecordBudget RecordBudget;
  ReadinessProbe Readiness;
  SavesInFlight Queued{QueuedSaveBound};
};

}  // namespace server
