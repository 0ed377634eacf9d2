/*
 * Registers the server's metric families with one Prometheus registry at construction, then lets
 * many threads count into them. Metrics with fixed labels are held as references or pointers, so
 * counting one needs no lookup. Requests are labelled by route and status, found through tables of
 * atomic pointers that fill on first use: once an entry exists it is read without a lock, except
 * for the shared "other" series. The mutex Making guards the adding of entries. The registry owns
 * the metrics, so it must live as long as the references to them.
 */
#include "server/metrics/server_metrics.h"

#include <prometheus/counter.h>
#include <prometheus/family.h>
#include <prometheus/gauge.h>
#include <prometheus/histogram.h>
#include <prometheus/registry.h>

#include <functional>

namespace server {

namespace {

using prometheus::BuildCounter;
using prometheus::BuildGauge;
using prometheus::BuildHistogram;

// An answer from the cache takes tens of microseconds, a changed save a millisecond or two, and one that
// waits for a stalled storage up to --storage-wait (2 s by default).
const prometheus::Histogram::BucketBoundaries LatencyBuckets{0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01,
                                                              0.025,  0.05,    0.1,    0.25,  0.5,    1,     2.5, 5};
// Upper bounds, doubling: a commit of 5 writes is counted in the bucket up to 8, one of 300 only
// in the implicit last bucket.
const prometheus::Histogram::BucketBoundaries BatchBuckets{1, 2, 4, 8, 16, 32, 64, 128, 256};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Indexes into SavesByOutcome. The order must match the outcomes array in the constructor, or
// saves are counted under the wrong label.
enum SaveCount : size_t { StoredCount, UnchangedCount, OlderCount, RefusedCount, FailedCount };

}  // namespace

// The registry is built first because the initializers after it register with it; members are
// initialized in the header's order, so Metrics must stay declared before them. The metrics added
// here with empty labels exist at once and show 0 before their first event. Requests, Durations
// and Saves stay families, since their series carry labels.
ServerMetrics::ServerMetrics()
    : Metrics(std::make_shared<prometheus::Registry>()),
      Requests(BuildCounter()
                   .Name("tierlands_http_requests_total")
                   .Help("Requests answered, by route pattern and status")
                   .Register(*Metrics)),
      Durations(BuildHistogram()
                    .Name("tierlands_http_request_duration_seconds")
                    .Help("Time from a request's first byte to its answer, by route pattern")
                    .Register(*Metrics)),
      OpenConnections(BuildGauge()
                          .Name("tierlands_http_open_connections")
                          .Help("Client connections open now")
                          .Register(*Metrics)
                          .Add({})),
      Saves(BuildCounter()
                .Name("tierlands_saves_total")
                .Help("Saves answered, by outcome: stored, unchanged, older (ignored), refused (4xx), failed (5xx)")
                .Register(*Metrics)),
      FirstContactRefusals(BuildCounter()
                               .Name("tierlands_first_contact_refusals_total")
                               .Help("Requests of devices not yet bound refused by the first-contact limits")
                               .Register(*Metrics)
                               .Add({})),
      AttemptRefusals(BuildCounter()
                          .Name("tierlands_account_attempt_refusals_total")
                          .Help("Account creations and sign-ins refused for too many attempts")
                          .Register(*Metrics)
                          .Add({})),
      QueueTasks(BuildGauge()
                     .Name("tierlands_storage_queue_tasks")
                     .Help("Requests waiting for a storage thread")
                     .Register(*Metrics)
                     .Add({})),
      QueueWaits(BuildHistogram()
                     .Name("tierlands_storage_queue_wait_seconds")
                     .Help("Time a request waited for a storage thread")
                     .Register(*Metrics)
                     .Add({}, LatencyBuckets)),
      QueueOverdue(BuildCounter()
                       .Name("tierlands_storage_queue_overdue_total")
                       .Help("Requests answered 503 for waiting longer than --storage-wait for a storage thread")
                       .Register(*Metrics)
                       .Add({})),
      CommitWrites(BuildHistogram()
                       .Name("tierlands_storage_commit_writes")
                       .Help("Writes committed together in one transaction (group commit)")
                       .Register(*Metrics)
                       .Add({}, BatchBuckets)),
      CommitDurations(BuildHistogram()
                          .Name("tierlands_storage_commit_duration_seconds")
                          .Help("Time to run and commit one group of writes")
                          .Register(*Metrics)
                          .Add({}, LatencyBuckets)),
      CacheHits(BuildCounter()
                    .Name("tierlands_record_cache_hits_total")
                    .Help("Device requests answered from the record cache, with no storage thread")
                    .Register(*Metrics)
                    .Add({})),
      CacheMisses(BuildCounter()
                      .Name("tierlands_record_cache_misses_total")
                      .Help("Device requests the record cache could not answer, sent to the storage")
                      .Register(*Metrics)
                      .Add({})),
      LogBytes(BuildGauge()
                   .Name("tierlands_sqlite_log_bytes")
                   .Help("Bytes in the SQLite write-ahead log after the last commit (bound: 64 MiB)")
                   .Register(*Metrics)
                   .Add({})),
      Notifications(BuildCounter()
                        .Name("tierlands_postgresql_notifications_total")
                        .Help("Record change notifications heard from PostgreSQL")
                        .Register(*Metrics)
                        .Add({})) {
  // The outcome series are made up front, so Saved and Answered can use the pointers without a
  // lock or a null check.
  const char* outcomes[] = {"stored", "unchanged", "older", "refused", "failed"};
  for (size_t i = 0; i < SavesByOutcome.size(); ++i) SavesByOutcome[i] = &Saves.Add({{"outcome", outcomes[i]}});
}

ServerMetrics::~ServerMetrics() = default;

// Finds the route's series by linear probing from its hash, wrapping at the end: from slot 62 it
// tries 62, 63, 0, 1 and so on. The first empty slot proves the route is not in the table, since
// entries are never removed, and the series is made there. After 32 routes, a 33rd gets the
// "other" series.
ServerMetrics::RouteSeries& ServerMetrics::SeriesOf(std::string_view route) {
  const size_t start = std::hash<std::string_view>{}(route) % RouteSlots;
  for (size_t probe = 0; probe < RouteSlots; ++probe) {
    auto& slot = Routes[(start + probe) % RouteSlots];
    // Pairs with the release store below: a thread that sees the pointer also sees the Route and
    // Duration written before it.
    RouteSeries* series = slot.load(std::memory_order_acquire);
    if (!series) {
      std::lock_guard lock(Making);
      // Another thread may have filled the slot while this one waited for the lock. If it did so
      // for a different route, the comparison below fails and the probing goes on.
      series = slot.load(std::memory_order_acquire);
      if (!series) {
        if (OwnedCount == RouteSlots / 2) break;  // the table stays half empty, so probes stay short
        Owned[OwnedCount] = std::make_unique<RouteSeries>();
        series = Owned[OwnedCount++].get();
        series->Route = route;
        series->Duration = &Durations.Add({{"route", series->Route}}, LatencyBuckets);
        // Published last, when the series is complete, because readers use it without the lock.
        slot.store(series, std::memory_order_release);
      }
    }
    if (series->Route == route) return *series;
  }
  // The break above has already released its guard on Making; holding it here as well would
  // deadlock, as std::mutex is not recursive. The "other" series lives in the extra last element
  // of Owned and never enters Routes, so each use of it takes the lock.
  std::lock_guard lock(Making);
  auto& other = Owned[RouteSlots];
  if (!other) {
    other = std::make_unique<RouteSeries>();
    other->Route = "other";
    other->Duration = &Durations.Add({{"route", "other"}}, LatencyBuckets);
  }
  return *other;
}

// Status 404 uses slot 304. The clamp keeps the index within 0 to 499 whatever status comes in.
prometheus::Counter& ServerMetrics::RequestsOf(RouteSeries& series, int status) {
  auto& slot = series.ByStatus[static_cast<size_t>(std::clamp(status, 100, 599) - 100)];
  if (auto* counter = slot.load(std::memory_order_acquire)) return *counter;
  std::lock_guard lock(Making);
  // Two threads may both find the slot empty and come here in turn. No second look is needed: Add
  // returns the existing counter for labels it already has, so both store the same pointer.
  auto* counter = &Requests.Add({{"route", series.Route}, {"status", std::to_string(status)}});
  slot.store(counter, std::memory_order_release);
  return *counter;
}

void ServerMetrics::Answered(std::string_view route, int status, std::chrono::steady_clock::time_point started) {
  auto& series = SeriesOf(route);
  RequestsOf(series, status).Increment();
  series.Duration->Observe(SecondsSince(started));
  // Only failures of the save route are counted here, 403 as refused and 503 as failed. Successful
  // outcomes come through Saved, because the status alone does not tell stored from unchanged or
  // older.
  if (route == SaveRoute && status >= 400) SavesByOutcome[status >= 500 ? FailedCount : RefusedCount]->Increment();
}

void ServerMetrics::ConnectionOpened() { OpenConnections.Increment(); }
void ServerMetrics::ConnectionClosed() { OpenConnections.Decrement(); }

void ServerMetrics::Saved(SaveOutcome outcome) {
  switch (outcome) {
    case SaveOutcome::Stored: return SavesByOutcome[StoredCount]->Increment();
    case SaveOutcome::Unchanged: return SavesByOutcome[UnchangedCount]->Increment();
    case SaveOutcome::Older: return SavesByOutcome[OlderCount]->Increment();
  }
}

void ServerMetrics::FirstContactRefused() { FirstContactRefusals.Increment(); }
void ServerMetrics::AttemptRefused() { AttemptRefusals.Increment(); }

// The gauge is set to the caller's count rather than stepped up and down, so a missed change
// cannot leave it wrong for good.
void ServerMetrics::StorageQueue(size_t waiting) { QueueTasks.Set(static_cast<double>(waiting)); }

void ServerMetrics::StorageTaken(size_t waiting, std::chrono::steady_clock::time_point submitted) {
  QueueTasks.Set(static_cast<double>(waiting));
  QueueWaits.Observe(SecondsSince(submitted));
}

// No wait is observed here, so the wait histogram covers only the tasks that a thread took.
void ServerMetrics::StorageOverdue(size_t waiting) {
  QueueTasks.Set(static_cast<double>(waiting));
  QueueOverdue.Increment();
}

void ServerMetrics::Committed(size_t writes, std::chrono::steady_clock::time_point started) {
  CommitDurations.Observe(SecondsSince(started));
  CommitWrites.Observe(static_cast<double>(writes));
}

// Both operands are references to counters, so the conditional picks the counter itself and not a
// copy.
void ServerMetrics::CacheLookup(bool answered) { (answered ? CacheHits : CacheMisses).Increment(); }
void ServerMetrics::SqliteLogBytes(int64_t bytes) { LogBytes.Set(static_cast<double>(bytes)); }
void ServerMetrics::NotificationHeard() { Notifications.Increment(); }

}  // namespace server
