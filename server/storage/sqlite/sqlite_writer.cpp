#include "server/storage/sqlite/sqlite_writer.h"

#include "server/storage/storage.h"

namespace server {

namespace {
constexpr size_t MaxBatch = 256;
constexpr size_t MaxBatchBytes = 8 << 20;
constexpr int CheckpointAtPages = 1000;  // SQLite's own automatic threshold, about 4 MB of log
constexpr std::chrono::milliseconds OutsideChangeCheck{20};
constexpr std::chrono::seconds RestartRetry{1};  // after a log restart a reader held up

std::string MessageOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "sqlite: a write failed with an unknown error";
  }
}
}  // namespace

SqliteWriter::SqliteWriter(const std::string& path, const Operation& setup, ServerMetrics* metrics)
    : Path(path), Metrics(metrics), Connection(path, true) {
  setup(Connection);
  Connection.Execute("PRAGMA wal_autocheckpoint=0");
  // A log file grown past the bound (by an older server, say) is cut back to it at its next restart.
  Connection.Execute("PRAGMA journal_size_limit=67108864");
  static_assert(LogBound == 67108864);
  // A log frame is a page and its 24-byte header.
  const int frameBytes = Connection.PageSize() + 24;
  RestartAtPages = static_cast<int>(RestartAbove / frameBytes);
  Connection.OnCommit([this, frameBytes](int logPages) {
    LogPages = logPages;
    if (Metrics) Metrics->SqliteLogBytes(int64_t{logPages} * frameBytes);
    if (logPages < CheckpointAtPages) return;
    {
      std::lock_guard lock(Mutex);
      CheckpointDue = true;
    }
    CheckpointWakeup.notify_one();
  });
  Thread = std::thread([this] { Loop(); });
  Checkpointer = std::thread([this] { CheckpointLoop(); });
}

SqliteWriter::~SqliteWriter() {
  {
    std::lock_guard lock(Mutex);
    Stopping = true;
  }
  Wakeup.notify_one();
  CheckpointWakeup.notify_one();
  Thread.join();
  Checkpointer.join();
}

void SqliteWriter::CheckpointLoop() {
  SqliteConnection checkpoints(Path, false);
  std::unique_lock lock(Mutex);
  while (true) {
    CheckpointWakeup.wait(lock, [this] { return Stopping || CheckpointDue; });
    if (Stopping) return;
    CheckpointDue = false;
    lock.unlock();
    // Passive: copies what no reader still needs and never blocks the writer; the next one finishes the rest.
    {
      std::lock_guard one(Checkpointing);
      checkpoints.Checkpoint();
    }
    lock.lock();
  }
}

void SqliteWriter::Run(Operation operation, size_t bytes) {
  Pending pending{std::move(operation), bytes, {}};
  auto done = pending.Done.Waiter();
  Enqueue(std::move(pending));
  WriteDone<std::monostate>::Await(done);
}

void SqliteWriter::Submit(Operation operation, size_t bytes, std::function<void(WriteOutcome<std::monostate>)> done) {
  Enqueue({std::move(operation), bytes, WriteDone<std::monostate>(std::move(done))});
}

void SqliteWriter::Enqueue(Pending pending) {
  {
    std::lock_guard lock(Mutex);
    Queue.push_back(std::move(pending));
  }
  Wakeup.notify_one();
}

void SqliteWriter::WatchOutsideChanges(std::function<void()> changed) {
  {
    std::lock_guard lock(Mutex);
    OutsideChange = std::move(changed);
  }
  // Where the watch starts, taken before this returns: a change made earlier is nothing the watcher kept.
  // Looked for only after a later write, it would tell of the change then, spoiling what that write keeps.
  Run([this](SqliteConnection& db) { SeenDataVersion = db.DataVersion(); });
}

void SqliteWriter::LookForOutsideChanges() {
  std::function<void()> changed;
  {
    std::lock_guard lock(Mutex);
    changed = OutsideChange;
  }
  if (!changed) return;
  std::optional<int64_t> version;
  try {
    version = Connection.DataVersion();
  } catch (const StorageError&) {
    // Unknown: taken as changed.
  }
  // A version that could not be read, now or when the watch began, counts as a change.
  if (version && version == SeenDataVersion) return;
  SeenDataVersion = version;
  changed();
}

void SqliteWriter::Loop() {
  std::vector<Pending> batch;
  while (true) {
    {
      std::unique_lock lock(Mutex);
      // Awake at the watch's pace even before a watch starts: one that starts while the writer waits is
      // then served within one step.
      Wakeup.wait_for(lock, OutsideChangeCheck, [this] { return Stopping || !Queue.empty(); });
      if (Queue.empty()) {
        if (Stopping) return;  // and nothing left to write
        lock.unlock();
        LookForOutsideChanges();
        continue;
      }
      size_t count = 0;
      for (size_t bytes = 0; count < Queue.size() && count < MaxBatch && bytes < MaxBatchBytes; ++count) {
        bytes += Queue[count].Bytes;
      }
      batch.assign(std::make_move_iterator(Queue.begin()), std::make_move_iterator(Queue.begin() + count));
      Queue.erase(Queue.begin(), Queue.begin() + count);
    }
    const auto started = std::chrono::steady_clock::now();
    CommitBatch(batch);
    if (Metrics) Metrics->Committed(batch.size(), started);
    batch.clear();
    RestartLogIfFull();
    LookForOutsideChanges();
  }
}

void SqliteWriter::RestartLogIfFull() {
  const auto now = std::chrono::steady_clock::now();
  if (LogPages < RestartAtPages || now < NextRestart) return;
  std::lock_guard one(Checkpointing);
  // A reader that holds an old snapshot for long (a backup copying the whole store) keeps the log from
  // starting over until it ends; the log grows past its bound meanwhile, and trying after every commit
  // would hold each one up by the restart's wait.
  if (!Connection.RestartLog()) NextRestart = now + RestartRetry;
  LogPages = 0;  // the next commit tells the truth again, whether this worked or not
}

void SqliteWriter::CommitBatch(std::vector<Pending>& batch) {
  std::vector<std::optional<std::string>> failures(batch.size());  // each failed operation's message
  try {
    Connection.Execute("BEGIN IMMEDIATE");
  } catch (const std::exception& error) {
    return FailEach(batch, error);
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    try {
      // Prepared once, not parsed afresh for every save.
      Connection.Statement("SAVEPOINT operation").Begin().Run();
      batch[i].Work(Connection);
      Connection.Statement("RELEASE operation").Begin().Run();
    } catch (...) {
      failures[i] = MessageOf(std::current_exception());
      try {
        Connection.Execute("ROLLBACK TO operation");
        Connection.Execute("RELEASE operation");
      } catch (...) {
        // The transaction is gone with the failure; the commit below reports it to everyone.
      }
    }
  }
  try {
    Connection.Execute("COMMIT");
  } catch (const std::exception& error) {
    try {
      Connection.Execute("ROLLBACK");
    } catch (...) {
      // Already rolled back by SQLite.
    }
    return FailEach(batch, error);
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    if (failures[i]) {
      batch[i].Done.Fail(std::move(*failures[i]));
    } else {
      batch[i].Done.Succeed({});
    }
  }
}

}  // namespace server
