// The one writer of a SQLite database: a thread that owns the write connection and commits the operations
// waiting for it together, several in one transaction (group commit). With WAL and synchronous=NORMAL a
// commit costs one write of the log, so grouping lets throughput grow with the number of waiting saves.
// Each operation runs in its own savepoint: one that fails is undone alone and its caller gets the error.
// Checkpoints (copying the log back into the database file) run on a thread of their own, so a commit
// never waits for one: with 40 KB records an automatic checkpoint would fall every hundred saves.
//
// The log stays under 64 MiB. A passive checkpoint copies the log while writes go on, but under steady
// writes it never catches up, so the log never starts over and grows without end (and a restart replays
// all of it). So once a commit leaves more than 32 MiB in the log, the writer itself restarts it between
// two transactions: the passive checkpoints have already copied nearly all of it, so the pause is short.
// A transaction carries at most 8 MiB of submitted bytes, so no commit passes the bound on its way there.
// Only a reader holding one snapshot for long (a backup copying the whole store) keeps the log from starting
// over: the restart waits 20 ms for it, then leaves the log to grow past the bound and tries again a second
// later, so saves go on meanwhile.
//
// Watching for outside changes, the writer looks after every transaction, and every 20 ms while it waits,
// whether another connection (the account storage, an operator command's process) committed meanwhile.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "server/metrics/server_metrics.h"
#include "server/storage/sqlite/sqlite_connection.h"
#include "server/storage/write_done.h"

namespace server {

class SqliteWriter {
 public:
  using Operation = std::function<void(SqliteConnection&)>;

  // Opens the write connection and runs `setup` on it (the schema) before accepting work. `metrics`, when
  // given, is told of each transaction's writes and time, and of the log's size.
  SqliteWriter(const std::string& path, const Operation& setup, ServerMetrics* metrics = nullptr);
  // Finishes every operation already submitted, then stops.
  ~SqliteWriter();
  SqliteWriter(const SqliteWriter&) = delete;
  SqliteWriter& operator=(const SqliteWriter&) = delete;

  // Runs the operation inside the next transaction and returns once that transaction is committed;
  // throws a StorageError with the message of what the operation threw, or of the commit's failure.
  // `bytes` is about what it writes (a document's size), so one transaction never carries too much.
  void Run(Operation operation, size_t bytes = 0);
  // The same without waiting: `done` is called on the writer's thread once that transaction is committed,
  // with the failure's message when the operation or the commit failed.
  void Submit(Operation operation, size_t bytes, std::function<void(WriteOutcome<std::monostate>)> done);

  // Calls `changed` on the writer's thread after another connection committed, from the moment this returns.
  void WatchOutsideChanges(std::function<void()> changed);

  // The log's upper bound, and how full it may get before the writer restarts it.
  static constexpr int64_t LogBound = 64 << 20;
  static constexpr int64_t RestartAbove = 32 << 20;

 private:
  struct Pending {
    Operation Work;
    size_t Bytes;
    WriteDone<std::monostate> Done;
  };

  void Enqueue(Pending pending);
  void Loop();
  void CommitBatch(std::vector<Pending>& batch);
  void CheckpointLoop();
  void RestartLogIfFull();
  void LookForOutsideChanges();

  std::string Path;
  ServerMetrics* Metrics;
  SqliteConnection Connection;
  std::mutex Mutex;
  std::condition_variable Wakeup;
  std::vector<Pending> Queue;
  bool Stopping = false;
  std::function<void()> OutsideChange;     // set under Mutex, called by the writer's thread
  std::optional<int64_t> SeenDataVersion;  // the writer thread's own
  bool CheckpointDue = false;
  int LogPages = 0;          // after the last commit; the writer thread's own
  int RestartAtPages = 0;
  std::chrono::steady_clock::time_point NextRestart{};  // the writer thread's own
  std::mutex Checkpointing;  // one checkpoint at a time: a second would fail at once as busy
  std::condition_variable CheckpointWakeup;
  std::thread Thread;
  std::thread Checkpointer;
};

}  // namespace server
