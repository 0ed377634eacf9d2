// The server's numbers for an operator to watch, in Prometheus' text format (MetricsEndpoint serves them):
// answers by route and status and their latency, saves by outcome, the storage's group commits, its queue,
// the record cache, the limits' refusals, open connections, the SQLite log's size and the PostgreSQL
// notifications heard.
//
// One object, made by main when --metrics-listen is given and handed to each piece that counts, which keeps
// a pointer that is null when metrics are off: every counting point is one line, `if (Metrics)
// Metrics->...`, and costs a predicted branch when off. Thread-safe; must outlive the pieces it is handed to.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace prometheus {
class Counter;
class Gauge;
class Histogram;
class Registry;
template <typename T>
class Family;
}  // namespace prometheus

namespace server {

enum class SaveOutcome {
  Stored,     // the save is the device's record now
  Unchanged,  // it was the stored record already
  Older,      // a newer save was stored first: ignored
};

class ServerMetrics {
 public:
  ServerMetrics();
  ~ServerMetrics();
  ServerMetrics(const ServerMetrics&) = delete;
  ServerMetrics& operator=(const ServerMetrics&) = delete;

  // The HTTP layer: an answer sent for `route` (the route pattern, "-" for none) with `status`, the request
  // having begun at `started`. A save answered 4xx counts as refused, 5xx as failed.
  void Answered(std::string_view route, int status, std::chrono::steady_clock::time_point started);
  void ConnectionOpened();
  void ConnectionClosed();

  // The routes: a save's outcome; a device request the record cache answered, or not (counted once, on
  // the network thread's look).
  void Saved(SaveOutcome outcome);
  void CacheLookup(bool answered);
  void FirstContactRefused();
  void AttemptRefused();

  // The storage executor: tasks waiting for a thread after a change; a task a thread took, submitted at
  // `submitted`; a task given up for waiting too long.
  void StorageQueue(size_t waiting);
  void StorageTaken(size_t waiting, std::chrono::steady_clock::time_point submitted);
  void StorageOverdue(size_t waiting);

  // The storage: a group commit of `writes` begun at `started`; the bytes in the SQLite log after a
  // commit; a PostgreSQL notification heard.
  void Committed(size_t writes, std::chrono::steady_clock::time_point started);
  void SqliteLogBytes(int64_t bytes);
  void NotificationHeard();

  // What the endpoint exposes.
  std::shared_ptr<prometheus::Registry> Registry() const { return Metrics; }

  // The route of saves, whose refusals Answered counts.
  static constexpr std::string_view SaveRoute = "user/{device}/save";

 private:
  // A route's series, made when it is first answered. Routes are patterns of a fixed list, so a small
  // table of them is looked up without a lock; one past its room is counted as the route "other".
  struct RouteSeries {
    std::string Route;
    prometheus::Histogram* Duration = nullptr;
    std::array<std::atomic<prometheus::Counter*>, 500> ByStatus{};  // by status - 100
  };
  static constexpr size_t RouteSlots = 64;
  RouteSeries& SeriesOf(std::string_view route);
  prometheus::Counter& RequestsOf(RouteSeries& series, int status);

  std::shared_ptr<prometheus::Registry> Metrics;
  prometheus::Family<prometheus::Counter>& Requests;
  prometheus::Family<prometheus::Histogram>& Durations;
  prometheus::Gauge& OpenConnections;
  prometheus::Family<prometheus::Counter>& Saves;
  std::array<prometheus::Counter*, 5> SavesByOutcome{};  // stored, unchanged, older, refused, failed
  prometheus::Counter& FirstContactRefusals;
  prometheus::Counter& AttemptRefusals;
  prometheus::Gauge& QueueTasks;
  prometheus::Histogram& QueueWaits;
  prometheus::Counter& QueueOverdue;
  prometheus::Histogram& CommitWrites;
  prometheus::Histogram& CommitDurations;
  prometheus::Counter& CacheHits;
  prometheus::Counter& CacheMisses;
  prometheus::Gauge& LogBytes;
  prometheus::Counter& Notifications;

  std::mutex Making;  // taken when a route or one of its statuses is first seen
  std::array<std::atomic<RouteSeries*>, RouteSlots> Routes{};  // open addressing by the route's hash
  std::array<std::unique_ptr<RouteSeries>, RouteSlots + 1> Owned;  // the last for "other"
  size_t OwnedCount = 0;
};

}  // namespace server
