#include "server/storage/sqlite/sqlite_storage.h"

#include <utility>

#include "server/storage/document_packing.h"
#include "server/storage/hourly_grant.h"
#include "server/storage/sqlite/sqlite_record_versions.h"

namespace server {

namespace {

// `sequence` is the newest save sequence number applied; `daily_day` the UTC day of the last daily grant;
// `hourly_anchor` the Unix second the hourly grant clock counts from.
void CreateSchema(SqliteConnection& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS records ("
      " device TEXT PRIMARY KEY NOT NULL,"
      " document TEXT NOT NULL,"
      " sequence INTEGER,"
      " pseudo_key TEXT NOT NULL,"
      " points_per_day INTEGER NOT NULL,"
      " daily_day INTEGER NOT NULL DEFAULT -1,"
      " hourly_anchor INTEGER NOT NULL);"
      "CREATE INDEX IF NOT EXISTS records_by_pseudo ON records(pseudo_key);"
      "CREATE TABLE IF NOT EXISTS device_secrets ("
      " device TEXT PRIMARY KEY NOT NULL,"
      " secret_hash TEXT NOT NULL) WITHOUT ROWID;");
  const auto hasColumn = [&db](std::string_view name) {
    auto& found =
        db.Statement("SELECT count(*) FROM pragma_table_info('records') WHERE name = ?1").Begin().Bind(1, name);
    const bool has = found.Step() && found.Int(0) > 0;
    found.Begin();
    return has;
  };
  // `saves` counts the stored saves and `created` is the first one's Unix second, so the operator can find
  // records never saved twice. Added to older files too; their records count as saved twice, kept.
  if (!hasColumn("saves")) {
    db.Execute(
        "ALTER TABLE records ADD COLUMN saves INTEGER NOT NULL DEFAULT 2;"
        "ALTER TABLE records ADD COLUMN created INTEGER NOT NULL DEFAULT 0;");
  }
  // `version` tells an unchanged save whether the record it matched is still the one stored. The records of
  // older files have version 0.
  if (!hasColumn("version")) db.Execute("ALTER TABLE records ADD COLUMN version INTEGER NOT NULL DEFAULT 0");
  CreateRecordVersions(db);
}

// A document is stored as its zstd frame (a BLOB) where packing makes it smaller, else as its text; records
// stored before packing came are all text, and read as they are.
void BindDocument(SqliteStatement& statement, int index, const StoredDocument& document) {
  // The storage class is the only mark of packing: a BLOB is packed, TEXT is plain. Binding a
  // frame as text would make ReadDocument return it still packed.
  document.Packed ? statement.BindBlob(index, document.Bytes) : statement.Bind(index, document.Bytes);
}

std::string ReadDocument(const SqliteStatement& statement, int column) {
  return statement.IsBlob(column) ? UnpackDocument(statement.Text(column)) : std::string(statement.Text(column));
}

// In the writer's transaction: stores the save unless a newer one is, and gives the record's new version.
std::optional<RecordVersion> UpsertDocument(SqliteConnection& db, const DocumentWrite& write) {
  const RecordVersion version = NextRecordVersion(db);
  auto& upsert = db.Statement(
      "INSERT INTO records"
      " (device, document, sequence, pseudo_key, points_per_day, hourly_anchor, saves, created, version)"
      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, ?6, ?7)"
      " ON CONFLICT (device) DO UPDATE SET document = excluded.document,"
      " sequence = coalesce(excluded.sequence, records.sequence), pseudo_key = excluded.pseudo_key,"
      " points_per_day = excluded.points_per_day, saves = records.saves + 1, version = excluded.version"
      " WHERE excluded.sequence IS NULL OR records.sequence IS NULL OR excluded.sequence > records.sequence");
  upsert.Begin().Bind(1, write.Device);
  BindDocument(upsert, 2, write.Document);
  upsert.Bind(3, write.Sequence).Bind(4, write.PseudoKey).Bind(5, int64_t{write.PointsPerDay}).Bind(6, write.Now);
  upsert.Bind(7, version).Run();
  return db.Changes() > 0 ? std::optional(version) : std::nullopt;
}

// Whether the device's record is at `version`.
bool AtVersion(SqliteConnection& db, std::string_view device, RecordVersion version) {
  auto& select =
      db.Statement("SELECT 1 FROM records WHERE device = ?1 AND version = ?2").Begin().Bind(1, device).Bind(2, version);
  const bool same = select.Step();
  select.Begin();  // ends the read now, not at the statement's next use
  return same;
}

// In the writer's transaction: an unchanged save's number, moved on where the record is still at `version`.
bool MoveSequence(SqliteConnection& db, std::string_view device, RecordVersion version, int64_t sequence) {
  db.Statement("UPDATE records SET sequence = max(coalesce(sequence, ?3), ?3) WHERE device = ?1 AND version = ?2")
      .Begin()
      .Bind(1, device)
      .Bind(2, version)
      .Bind(3, sequence)
      .Run();
  return db.Changes() > 0;
}

}  // namespace

class SqliteStorage::Reader {
 public:
  explicit Reader(SqliteStorage& owner) : Owner(owner), Connection(owner.TakeReader()) {}
  ~Reader() { Owner.GiveBack(std::move(Connection)); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  SqliteConnection* operator->() { return Connection.get(); }
  SqliteConnection& operator*() { return *Connection; }

 private:
  SqliteStorage& Owner;
  std::unique_ptr<SqliteConnection> Connection;
};

SqliteStorage::SqliteStorage(std::string path, ServerMetrics* metrics)
    : Path(std::move(path)), Writer(Path, CreateSchema, metrics) {}

std::unique_ptr<SqliteConnection> SqliteStorage::TakeReader() {
  {
    std::lock_guard lock(ReadersMutex);
    if (!IdleReaders.empty()) {
      auto connection = std::move(IdleReaders.back());
      IdleReaders.pop_back();
      return connection;
    }
  }
  // Opened outside the lock, so a slow open doesn't hold up other readers. The pool has no limit:
  // it grows to the number of reads that ran at the same time.
  return std::make_unique<SqliteConnection>(Path, false);
}

void SqliteStorage::GiveBack(std::unique_ptr<SqliteConnection> connection) {
  std::lock_guard lock(ReadersMutex);
  IdleReaders.push_back(std::move(connection));
}

std::optional<StoredRecord> SqliteStorage::LoadRecord(std::string_view device) {
  Reader db(*this);
  auto& select = db->Statement("SELECT document, version FROM records WHERE device = ?1").Begin().Bind(1, device);
  if (!select.Step()) return std::nullopt;
  StoredRecord record{ReadDocument(select, 0), select.Int(1)};
  select.Begin();  // ends the read transaction now, not at the connection's next use
  return record;
}

std::optional<RecordVersion> SqliteStorage::WriteDocument(const DocumentWrite& write) {
  std::optional<RecordVersion> stored;
  Writer.Run([&](SqliteConnection& db) { stored = UpsertDocument(db, write); }, write.Document.Bytes.size());
  return stored;
}

bool SqliteStorage::SaveUnchanged(std::string_view device, RecordVersion version, std::optional<int64_t> sequence) {
  if (!sequence) {
    // No number to move: whether the record is still at that version is a read.
    Reader db(*this);
    return AtVersion(*db, device, version);
  }
  bool same = false;
  Writer.Run([&](SqliteConnection& db) { same = MoveSequence(db, device, version, *sequence); });
  return same;
}

// The result goes from the operation to `done` in the writer's thread, one after the other.
void SqliteStorage::QueueWriteDocument(std::shared_ptr<DocumentWrite> write,
                                       WriteCallback<std::optional<RecordVersion>> done) {
  auto stored = std::make_shared<std::optional<RecordVersion>>();
  const size_t bytes = write->Document.Bytes.size();
  Writer.Submit([write = std::move(write), stored](SqliteConnection& db) { *stored = UpsertDocument(db, *write); },
                bytes, [stored, done = std::move(done)](WriteOutcome<std::monostate> outcome) {
                  if (outcome.index() == 1) return done(std::move(std::get<1>(outcome)));
                  done(*stored);
                });
}

void SqliteStorage::QueueSaveUnchanged(std::string device, RecordVersion version, std::optional<int64_t> sequence,
                                       WriteCallback<bool> done) {
  auto same = std::make_shared<bool>(false);
  Writer.Submit([device = std::move(device), version, sequence, same](SqliteConnection& db) {
                  *same = sequence ? MoveSequence(db, device, version, *sequence) : AtVersion(db, device, version);
                },
                0, [same, done = std::move(done)](WriteOutcome<std::monostate> outcome) {
                  if (outcome.index() == 1) return done(std::move(std::get<1>(outcome)));
                  done(*same);
                });
}

void SqliteStorage::RestoreDocument(const DocumentWrite& write) {
  Writer.Run([&](SqliteConnection& db) {
    const RecordVersion version = NextRecordVersion(db);
    auto& upsert = db.Statement(
          "INSERT INTO records"
          " (device, document, sequence, pseudo_key, points_per_day, hourly_anchor, saves, created, version)"
          " VALUES (?1, ?2, NULL, ?3, ?4, ?5, 2, ?5, ?6)"
          " ON CONFLICT (device) DO UPDATE SET document = excluded.document, sequence = NULL,"
          " pseudo_key = excluded.pseudo_key, points_per_day = excluded.points_per_day,"
          " saves = max(records.saves, 2), version = excluded.version");
    upsert.Begin().Bind(1, write.Device);
    BindDocument(upsert, 2, write.Document);
    upsert.Bind(3, write.PseudoKey).Bind(4, int64_t{write.PointsPerDay}).Bind(5, write.Now).Bind(6, version).Run();
  }, write.Document.Bytes.size());
}

bool SqliteStorage::PseudoTaken(std::string_view pseudoKey) {
  Reader db(*this);
  // The index on pseudo_key is not unique, so the search stops at the first match.
  auto& select = db->Statement("SELECT 1 FROM records WHERE pseudo_key = ?1 LIMIT 1").Begin().Bind(1, pseudoKey);
  const bool taken = select.Step();
  select.Begin();
  return taken;
}

// Check and claim are one UPDATE, so two concurrent claims for a day can't both succeed. With
// daily_day at 100, claiming day 100 or earlier gives nothing; 101 moves it on and returns the
// points. An unknown device also gives nothing.
std::optional<int32_t> SqliteStorage::ClaimDailyGrant(std::string_view device, int64_t day) {
  std::optional<int32_t> points;
  Writer.Run([&](SqliteConnection& db) {
    auto& update = db.Statement(
                         "UPDATE records SET daily_day = ?2 WHERE device = ?1 AND daily_day < ?2"
                         " RETURNING points_per_day")
                       .Begin()
                       .Bind(1, device)
                       .Bind(2, day);
    if (update.Step()) points = static_cast<int32_t>(update.Int(0));
    // Runs the statement to its end after the returned row: a write still in progress would keep
    // the savepoint from being released.
    update.Run();
  });
  return points;
}

std::optional<int32_t> SqliteStorage::ClaimHourlyGrant(std::string_view device, int64_t now, const HourlyRule& rule) {
  std::optional<int32_t> points;
  // Read and update in the writer's transaction: no other write can come between them.
  Writer.Run([&](SqliteConnection& db) {
    auto& select = db.Statement("SELECT hourly_anchor FROM records WHERE device = ?1").Begin().Bind(1, device);
    // Leaving early, for a missing record or no grant, changes nothing and isn't an error; points
    // stays empty.
    if (!select.Step()) return;
    const auto grant = ComputeHourlyGrant(select.Int(0), now, rule);
    select.Begin();
    if (!grant) return;
    // The anchor moves in the same transaction that decides the grant, so the next claim counts
    // from the new one.
    db.Statement("UPDATE records SET hourly_anchor = ?2 WHERE device = ?1")
        .Begin()
        .Bind(1, device)
        .Bind(2, grant->NextAnchor)
        .Run();
    points = grant->Points;
  });
  return points;
}

std::optional<std::string> SqliteStorage::DeviceSecretHash(std::string_view device) {
  Reader db(*this);
  auto& select = db->Statement("SELECT secret_hash FROM device_secrets WHERE device = ?1").Begin().Bind(1, device);
  if (!select.Step()) return std::nullopt;
  std::string hash(select.Text(0));
  select.Begin();
  return hash;
}

// The first secret stays: a second call for the device returns false and changes nothing, even
// with another hash. Replacing one takes ForgetDeviceSecret first. No record of the device is
// required.
bool SqliteStorage::BindDeviceSecret(std::string_view device, std::string_view secretHash) {
  bool bound = false;
  Writer.Run([&](SqliteConnection& db) {
    db.Statement("INSERT INTO device_secrets (device, secret_hash) VALUES (?1, ?2) ON CONFLICT (device) DO NOTHING")
        .Begin()
        .Bind(1, device)
        .Bind(2, secretHash)
        .Run();
    bound = db.Changes() > 0;
  });
  return bound;
}

bool SqliteStorage::ForgetDeviceSecret(std::string_view device) {
  bool forgotten = false;
  Writer.Run([&](SqliteConnection& db) {
    db.Statement("DELETE FROM device_secrets WHERE device = ?1").Begin().Bind(1, device).Run();
    forgotten = db.Changes() > 0;
  });
  return forgotten;
}

// The bound is exclusive: a record created at second 1000 is left out when createdBefore is 1000.
// Ordering by device as well fixes the order within one second. The loop reads to the end, which
// finishes the read without another Begin.
std::vector<UnusedRecord> SqliteStorage::UnusedRecords(int64_t createdBefore) {
  Reader db(*this);
  auto& select = db->Statement(
                       "SELECT device, created FROM records WHERE saves < 2 AND created < ?1 ORDER BY created, device")
                     .Begin()
                     .Bind(1, createdBefore);
  std::vector<UnusedRecord> unused;
  while (select.Step()) unused.push_back({std::string(select.Text(0)), select.Int(1)});
  return unused;
}

bool SqliteStorage::RemoveUnusedRecord(std::string_view device, int64_t createdBefore) {
  bool removed = false;
  Writer.Run([&](SqliteConnection& db) {
    // Repeats the conditions of UnusedRecords, because the device may have saved since it was
    // listed; its count is then 2 and the row stays.
    db.Statement("DELETE FROM records WHERE device = ?1 AND saves < 2 AND created < ?2")
        .Begin()
        .Bind(1, device)
        .Bind(2, createdBefore)
        .Run();
    removed = db.Changes() > 0;
    // The secret goes only with its record and in the same transaction. The count is read above,
    // before this DELETE replaces it.
    if (removed) db.Statement("DELETE FROM device_secrets WHERE device = ?1").Begin().Bind(1, device).Run();
  });
  return removed;
}

// The callback keeps a reference and runs on the writer's thread, so `changes` must outlive this
// storage.
void SqliteStorage::WatchOutsideChanges(OutsideChanges& changes) {
  // The writer's connection tells whether another committed, not which device it changed.
  Writer.WatchOutsideChanges([&changes] { changes.ChangedAny(); });
}

// Succeeds on an empty table too, as the row itself is ignored; trouble shows as the StorageError
// thrown by opening or stepping. It tests reading, not the writer.
void SqliteStorage::Ping() {
  Reader db(*this);
  auto& select = db->Statement("SELECT 1 FROM records LIMIT 1").Begin();
  select.Step();
  select.Begin();
}

}  // namespace server
