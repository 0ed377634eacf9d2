/*
 * Writes are queued by device onto lanes, each with its own thread and database connection, and
 * committed in groups. A lane's thread takes what has gathered in its queue, runs it as one
 * transaction with the row triggers quieted, then tells the other servers which records changed,
 * and completes the writes last. Run blocks its caller until then, while Submit returns at once
 * and leaves the outcome to a callback. A lane's mutex guards its queue and stop flag and is not
 * held during database work.
 */
#include "server/storage/postgresql/postgres_writer.h"

#include <algorithm>
#include <functional>

#include "server/storage/postgresql/postgres_change_listener.h"

namespace server {

namespace {
constexpr size_t MaxBatch = 64;
constexpr size_t NoticeLimit = 7900;  // a notification carries at most 8000 bytes

// What quiets the row triggers for the rest of the batch's transaction.
const PostgresStatement& QuietTriggers() {
  // The last argument makes the setting local to the transaction, so it ends with the batch and
  // later statements on this connection fire the triggers as usual.
  static const PostgresStatement quiet("SELECT set_config('tierlands.batch_notifies', 'on', true)", {});
  return quiet;
}
}  // namespace

PostgresWriter::PostgresWriter(std::string url, size_t lanes, std::chrono::milliseconds statementLimit,
                               ServerMetrics* metrics)
    : Url(std::move(url)), StatementLimit(statementLimit), Metrics(metrics) {
  // At least one lane, since Enqueue takes the hash modulo their number. Each lane is its own heap
  // object, so the reference its thread holds stays valid while the vector grows.
  for (size_t i = 0; i < std::max<size_t>(1, lanes); ++i) {
    auto& lane = *Lanes.emplace_back(std::make_unique<Lane>());
    lane.Thread = std::thread([this, &lane] { Loop(lane); });
  }
}

PostgresWriter::~PostgresWriter() {
  // All lanes are told to stop before the first join, so they drain their queues side by side.
  for (auto& lane : Lanes) {
    {
      std::lock_guard lock(lane->Mutex);
      lane->Stopping = true;
    }
    lane->Wakeup.notify_one();
  }
  for (auto& lane : Lanes) lane->Thread.join();
}

PostgresResult PostgresWriter::Run(std::string_view device, PostgresStatement statement, Change change) {
  Pending pending{std::string(device), change, std::move(statement), {}};
  // Taken before the move, as the lane's thread owns the pending write from then on.
  auto done = pending.Done.Waiter();
  Enqueue(std::move(pending));
  return WriteDone<PostgresResult>::Await(done);
}

void PostgresWriter::Submit(std::string_view device, PostgresStatement statement, Change change,
                            std::function<void(WriteOutcome<PostgresResult>)> done) {
  Enqueue({std::string(device), change, std::move(statement), WriteDone<PostgresResult>(std::move(done))});
}

void PostgresWriter::Enqueue(Pending pending) {
  // One device always maps to the same lane, so its writes are committed in the order they were
  // queued.
  auto& lane = *Lanes[std::hash<std::string_view>{}(pending.Device) % Lanes.size()];
  {
    std::lock_guard lock(lane.Mutex);
    lane.Queue.push_back(std::move(pending));
  }
  lane.Wakeup.notify_one();
}

void PostgresWriter::Loop(Lane& lane) {
  std::vector<Pending> batch;
  while (true) {
    {
      std::unique_lock lock(lane.Mutex);
      lane.Wakeup.wait(lock, [&lane] { return lane.Stopping || !lane.Queue.empty(); });
      if (lane.Queue.empty()) return;  // stopping, and nothing left to write
      // No wait for a fuller batch: 150 queued writes go as 64, 64 and 22, a lone one at once.
      const size_t count = std::min(lane.Queue.size(), MaxBatch);
      batch.assign(std::make_move_iterator(lane.Queue.begin()), std::make_move_iterator(lane.Queue.begin() + count));
      lane.Queue.erase(lane.Queue.begin(), lane.Queue.begin() + count);
    }
    const auto started = std::chrono::steady_clock::now();
    Commit(lane, batch);
    if (Metrics) Metrics->Committed(batch.size(), started);
    batch.clear();
  }
}

PostgresConnection& PostgresWriter::Connected(Lane& lane) {
  if (lane.Connection && !lane.Connection->Healthy()) lane.Connection.reset();  // dropped; open a fresh one
  if (!lane.Connection) {
    lane.Connection = std::make_unique<PostgresConnection>(Url, StatementLimit);
    lane.BackendPid = lane.Connection->BackendPid();
  }
  return *lane.Connection;
}

bool PostgresWriter::Serves(int backendPid) const {
  return std::any_of(Lanes.begin(), Lanes.end(),
                     [backendPid](const auto& lane) { return lane->BackendPid == backendPid; });
}

void PostgresWriter::Commit(Lane& lane, std::span<Pending> batch) {
  // The quieting statement goes first, before any write can fire a trigger.
  std::vector<const PostgresStatement*> statements{&QuietTriggers()};
  for (const auto& pending : batch) statements.push_back(&pending.Statement);
  std::vector<PostgresResult> results;
  try {
    results = Connected(lane).RunInOneTransaction(statements);
  } catch (const PostgresBatchError& error) {
    if (batch.size() > 1 && error.WorthRetryingAlone) {
      // Nothing of the failed batch was applied, so no write runs twice. A batch of one is not
      // split again, which ends the recursion.
      for (auto& pending : batch) Commit(lane, {&pending, 1});
      return;
    }
    return FailEach(batch, error);
  } catch (const StorageError& error) {  // no connection
    return FailEach(batch, error);
  } catch (const std::exception& error) {
    return FailEach(batch, StorageError(std::string("postgresql: a batch of writes failed: ") + error.what()));
  }
  // Told only now, and before any write returns: a save the other servers were not told of reports failure,
  // and the client's next save tells them.
  try {
    for (const auto& notice : ChangeNotices(batch)) Connected(lane).RunPrepared(notice);
  } catch (const std::exception& error) {
    return FailEach(batch, StorageError(std::string("postgresql: a batch of writes was stored, but the other "
                                                   "servers could not be told of it: ") + error.what()));
  }
  // Result 0 belongs to the quieting statement, so write i has result i + 1.
  for (size_t i = 0; i < batch.size(); ++i) batch[i].Done.Succeed(std::move(results[i + 1]));
}

std::vector<PostgresStatement> PostgresWriter::ChangeNotices(std::span<const Pending> batch) {
  std::vector<PostgresStatement> notices;
  std::string devices;
  const auto send = [&] {
    if (!devices.empty()) {
      const std::string_view channel = PostgresChangeListener::Channel;
      notices.emplace_back("SELECT pg_notify($1, $2)", std::vector<PostgresParam>{channel, devices});
    }
    devices.clear();
  };
  for (const auto& pending : batch) {
    if (pending.Kind != Change::Record) continue;
    // The 1 is for the comma: 7890 bytes and a device of 10 make 7901, so the list is sent and a
    // new one begun.
    if (devices.size() + 1 + pending.Device.size() > NoticeLimit) send();
    devices += (devices.empty() ? "" : ",") + pending.Device;
  }
  send();
  return notices;
}

}  // namespace server
