// The one writer of a SQLite database: a thread that owns the write connection and commits the operations
// waiting for it together, several in one transaction (group commit). With WAL and synchronous=NORMAL a
// commit costs one write of the log, so grouping lets throughput grow with the number of waiting saves.
// Each operation runs in its own savepoint: one that fails is undone alone and its caller gets the error.
// Checkpoints (copying the log back into the database file) run on a thread of their own, so a commit
// never waits for one: with 40 KB records an automatic checkpoint would fall every hundred saves.
#pragma once

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/storage/sqlite/sqlite_connection.h"

namespace server {

class SqliteWriter {
 public:
  using Operation = std::function<void(SqliteConnection&)>;

  // Opens the write connection and runs `setup` on it (the schema) before accepting work.
  SqliteWriter(const std::string& path, const Operation& setup);
  // Finishes every operation already submitted, then stops.
  ~SqliteWriter();
  SqliteWriter(const SqliteWriter&) = delete;
  SqliteWriter& operator=(const SqliteWriter&) = delete;

  // Runs the operation inside the next transaction and returns once that transaction is committed;
  // rethrows what the operation threw, or a StorageError when the commit failed.
  void Run(Operation operation);

 private:
  struct Pending {
    Operation Work;
    std::promise<void> Done;
  };

  void Loop();
  void CommitBatch(std::vector<Pending>& batch);
  void CheckpointLoop();

  std::string Path;
  SqliteConnection Connection;
  std::mutex Mutex;
  std::condition_variable Wakeup;
  std::vector<Pending> Queue;
  bool Stopping = false;
  bool CheckpointDue = false;
  std::condition_variable CheckpointWakeup;
  std::thread Thread;
  std::thread Checkpointer;
};

}  // namespace server
