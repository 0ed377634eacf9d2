#include "server/storage/postgresql/postgres_writer.h"

#include <algorithm>
#include <functional>

namespace server {

namespace {
constexpr size_t MaxBatch = 64;
}  // namespace

PostgresWriter::PostgresWriter(std::string url, size_t lanes, std::chrono::milliseconds statementLimit)
    : Url(std::move(url)), StatementLimit(statementLimit) {
  for (size_t i = 0; i < std::max<size_t>(1, lanes); ++i) {
    auto& lane = *Lanes.emplace_back(std::make_unique<Lane>());
    lane.Thread = std::thread([this, &lane] { Loop(lane); });
  }
}

PostgresWriter::~PostgresWriter() {
  for (auto& lane : Lanes) {
    {
      std::lock_guard lock(lane->Mutex);
      lane->Stopping = true;
    }
    lane->Wakeup.notify_one();
  }
  for (auto& lane : Lanes) lane->Thread.join();
}

int64_t PostgresWriter::Run(std::string_view device, PostgresStatement statement) {
  auto& lane = *Lanes[std::hash<std::string_view>{}(device) % Lanes.size()];
  std::future<int64_t> done;
  {
    std::lock_guard lock(lane.Mutex);
    lane.Queue.push_back({std::move(statement), {}});
    done = lane.Queue.back().Done.get_future();
  }
  lane.Wakeup.notify_one();
  return done.get();
}

void PostgresWriter::Loop(Lane& lane) {
  std::vector<Pending> batch;
  while (true) {
    {
      std::unique_lock lock(lane.Mutex);
      lane.Wakeup.wait(lock, [&lane] { return lane.Stopping || !lane.Queue.empty(); });
      if (lane.Queue.empty()) return;  // stopping, and nothing left to write
      const size_t count = std::min(lane.Queue.size(), MaxBatch);
      batch.assign(std::make_move_iterator(lane.Queue.begin()), std::make_move_iterator(lane.Queue.begin() + count));
      lane.Queue.erase(lane.Queue.begin(), lane.Queue.begin() + count);
    }
    Commit(lane, batch);
    batch.clear();
  }
}

PostgresConnection& PostgresWriter::Connected(Lane& lane) {
  if (lane.Connection && !lane.Connection->Healthy()) lane.Connection.reset();  // dropped; open a fresh one
  if (!lane.Connection) lane.Connection = std::make_unique<PostgresConnection>(Url, StatementLimit);
  return *lane.Connection;
}

void PostgresWriter::Commit(Lane& lane, std::vector<Pending>& batch) {
  if (batch.size() == 1) return RunAlone(lane, batch.front());
  std::vector<const PostgresStatement*> statements;
  for (const auto& pending : batch) statements.push_back(&pending.Statement);
  try {
    const auto changed = Connected(lane).RunInOneTransaction(statements);
    for (size_t i = 0; i < batch.size(); ++i) batch[i].Done.set_value(changed[i]);
  } catch (const PostgresBatchError& error) {
    if (error.WorthRetryingAlone) {
      for (auto& pending : batch) RunAlone(lane, pending);
      return;
    }
    for (auto& pending : batch) pending.Done.set_exception(std::current_exception());
  } catch (...) {
    for (auto& pending : batch) pending.Done.set_exception(std::current_exception());
  }
}

void PostgresWriter::RunAlone(Lane& lane, Pending& pending) {
  try {
    const auto& statement = pending.Statement;
    pending.Done.set_value(Connected(lane).RunPrepared(statement).Changed());
  } catch (...) {
    pending.Done.set_exception(std::current_exception());
  }
}

}  // namespace server
