// Player records in one SQLite file: the default storage, embedded and needing no setup. Reads run on a
// pool of connections in parallel (WAL lets readers and the writer proceed together); every write goes
// through the one SqliteWriter, which commits waiting writes together.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage/sqlite/sqlite_connection.h"
#include "server/storage/sqlite/sqlite_writer.h"
#include "server/storage/storage.h"

namespace server {

class SqliteStorage final : public Storage {
 public:
  // Opens or creates the database file and its tables; throws StorageError naming the file on failure.
  // `metrics`, when given, is handed to the writer.
  explicit SqliteStorage(std::string path, ServerMetrics* metrics = nullptr);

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

 private:
  // A read connection borrowed from the pool for one operation.
  class Reader;

  std::unique_ptr<SqliteConnection> TakeReader();
  void GiveBack(std::unique_ptr<SqliteConnection> connection);

  std::string Path;
  SqliteWriter Writer;
  std::mutex ReadersMutex;
  std::vector<std::unique_ptr<SqliteConnection>> IdleReaders;
};

}  // namespace server
