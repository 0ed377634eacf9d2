// Group commit for PostgreSQL: the writes waiting at one moment go to the database in one transaction, sent
// together in pipeline mode (one round trip, one commit, one log flush), on a few connections of the
// writer's own. The database then spends its time on the rows, not on a commit for each; a 40 KB save costs
// it about half as much as alone.
//
// A device's writes always take the same connection, so they commit in the order they came. A batch that
// fails is rolled back whole; when one statement was refused, the others then run one by one, so only that
// one reports its error. A write that returns has been committed.
//
// A batch tells the record caches of every server of the devices whose records it changed in one
// notification (devices joined by ","), sent just after its commit; the row triggers, which tell of every
// other change one row at a time, stay quiet for it. Not inside the batch: PostgreSQL commits one notifying
// transaction at a time and holds the others through its log flush, which would queue every server's
// saves behind one another. A write returns only once its batch was told, so an acknowledged save always
// was; when telling fails, its writes report the failure though stored, and the client's next save tells
// again. This server's own cache already knows: its listener skips what the writer's connections notify
// (Serves).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/metrics/server_metrics.h"
#include "server/storage/postgresql/postgres_connection.h"
#include "server/storage/write_done.h"

namespace server {

class PostgresWriter {
 public:
  // Connects each lane when it first has work; statements are bounded by `statementLimit`. `metrics`, when
  // given, is told of each batch's size and time.
  PostgresWriter(std::string url, size_t lanes, std::chrono::milliseconds statementLimit,
                 ServerMetrics* metrics = nullptr);
  // Finishes every write already submitted, then stops.
  ~PostgresWriter();
  PostgresWriter(const PostgresWriter&) = delete;
  PostgresWriter& operator=(const PostgresWriter&) = delete;

  // Whether a statement changes a device's stored record, so the record caches must hear of it.
  enum class Change { Record, Other };

  // Runs the statement in the next batch of the device's lane and returns its result once that batch has
  // committed; throws StorageError when it failed.
  PostgresResult Run(std::string_view device, PostgresStatement statement, Change change);
  // The same without waiting: `done` is called on the lane's thread once the batch has committed (and been
  // told), or with the failure's message.
  void Submit(std::string_view device, PostgresStatement statement, Change change,
              std::function<void(WriteOutcome<PostgresResult>)> done);
  // Whether the database backend with this process id serves one of the writer's connections.
  bool Serves(int backendPid) const;

 private:
  struct Pending {
    std::string Device;
    Change Kind;
    PostgresStatement Statement;
    WriteDone<PostgresResult> Done;
  };
  struct Lane {
    std::mutex Mutex;
    std::condition_variable Wakeup;
    std::vector<Pending> Queue;
    bool Stopping = false;
    std::unique_ptr<PostgresConnection> Connection;
    std::atomic<int> BackendPid = 0;  // of Connection, read by other threads
    std::thread Thread;
  };

  void Enqueue(Pending pending);
  void Loop(Lane& lane);
  void Commit(Lane& lane, std::span<Pending> batch);
  // The notifications of the records the batch changes (device ids hold no ",").
  static std::vector<PostgresStatement> ChangeNotices(std::span<const Pending> batch);
  PostgresConnection& Connected(Lane& lane);

  std::string Url;
  std::chrono::milliseconds StatementLimit;
  ServerMetrics* Metrics;
  std::vector<std::unique_ptr<Lane>> Lanes;
};

}  // namespace server
