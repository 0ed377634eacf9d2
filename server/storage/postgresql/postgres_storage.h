// Player records in PostgreSQL, for scale: the API tier keeps no state of its own, so several servers can
// share one database. Saves go through the PostgresWriter (group commit); a pool of connections serves
// everything else. Writes are single upserts or short transactions with row locks, so concurrent servers
// keep the storage contract.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage/postgresql/postgres_change_listener.h"
#include "server/storage/postgresql/postgres_connection.h"
#include "server/storage/postgresql/postgres_writer.h"
#include "server/storage/storage.h"

namespace server {

class PostgresStorage final : public Storage {
 public:
  // Connects once to create the tables (under an advisory lock, so servers starting together agree), then
  // opens up to poolSize connections on demand. Throws StorageError when the database cannot be reached.
  // No operation waits longer than `wait` for a free connection, nor for one statement (a locked row, a
  // stalled database): it throws StorageError instead.
  // `metrics`, when given, is handed to the writer and the listener.
  PostgresStorage(std::string url, size_t poolSize, std::chrono::milliseconds wait = std::chrono::seconds(2),
                  ServerMetrics* metrics = nullptr);

  std::optional<StoredRecord> LoadRecord(std::string_view device) override;
  std::optional<RecordVersion> WriteDocument(const DocumentWrite& write) override;
  bool SaveUnchanged(std::string_view device, RecordVersion version, std::optional<int64_t> sequence) override;
  void QueueWriteDocument(std::shared_ptr<DocumentWrite> write,
                          WriteCallback<std::optional<RecordVersion>> done) override;
  void QueueSaveUnchanged(std::string device, RecordVersion version, std::optional<int64_t> sequence,
                          WriteCallback<bool> done) override;
  void RestoreDocument(const DocumentWrite& write) override;
  bool PseudoTaken(std::string_view pseudoKey) override;
  std::optional<int32_t> ClaimDailyGrant(std::string_view device, int64_t day) override;
  std::optional<int32_t> ClaimHourlyGrant(std::string_view device, int64_t now, const HourlyRule& rule) override;
  std::optional<std::string> DeviceSecretHash(std::string_view device) override;
  bool BindDeviceSecret(std::string_view device, std::string_view secretHash) override;
  bool ForgetDeviceSecret(std::string_view device) override;
  std::vector<UnusedRecord> UnusedRecords(int64_t createdBefore) override;
  bool RemoveUnusedRecord(std::string_view device, int64_t createdBefore) override;
  void Ping() override;
  void WatchOutsideChanges(OutsideChanges& changes) override;
  // The listener the watch started, for a test that holds back what it hears; null before.
  PostgresChangeListener* ChangeListener() { return Listener.get(); }

 private:
  // A connection borrowed from the pool for one operation; a broken one is dropped on return.
  class Lease;

  std::unique_ptr<PostgresConnection> Take();
  void GiveBack(std::unique_ptr<PostgresConnection> connection);

  std::string Url;
  size_t PoolSize;
  std::chrono::milliseconds Wait;
  ServerMetrics* Metrics;
  PostgresWriter Writer;
  std::mutex Mutex;
  std::condition_variable Returned;
  std::vector<std::unique_ptr<PostgresConnection>> Idle;
  size_t Open = 0;
  std::unique_ptr<PostgresChangeListener> Listener;  // once the outside changes are watched
};

}  // namespace server
