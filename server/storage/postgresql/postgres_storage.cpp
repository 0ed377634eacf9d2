#include "server/storage/postgresql/postgres_storage.h"

#include <utility>

#include "server/storage/document_packing.h"
#include "server/storage/hourly_grant.h"
#include "server/storage/postgresql/postgres_change_listener.h"

namespace server {

namespace {

void CreateSchema(PostgresConnection& db) {
  db.Execute("SET client_min_messages TO warning");  // no "already exists, skipping" notice at every start
  db.Execute("SELECT pg_advisory_lock(7411)");
  db.Execute(
      "CREATE TABLE IF NOT EXISTS records ("
      " device TEXT PRIMARY KEY,"
      " document TEXT,"
      " sequence BIGINT,"
      " pseudo_key TEXT NOT NULL,"
      " points_per_day INTEGER NOT NULL,"
      " daily_day BIGINT NOT NULL DEFAULT -1,"
      " hourly_anchor BIGINT NOT NULL,"
      " packed BYTEA);"
      // Tables made before records were packed: every row keeps its text, new writes may leave it null.
      "ALTER TABLE records ADD COLUMN IF NOT EXISTS packed BYTEA;"
      "ALTER TABLE records ALTER COLUMN document DROP NOT NULL;"
      "CREATE INDEX IF NOT EXISTS records_by_pseudo ON records (pseudo_key);"
      "CREATE TABLE IF NOT EXISTS device_secrets ("
      " device TEXT PRIMARY KEY,"
      " secret_hash TEXT NOT NULL);"
      // The stored saves and the first one's Unix second, to find records never saved twice; records
      // from before these columns count as saved twice, kept.
      "ALTER TABLE records ADD COLUMN IF NOT EXISTS saves INTEGER NOT NULL DEFAULT 2;"
      "ALTER TABLE records ADD COLUMN IF NOT EXISTS created BIGINT NOT NULL DEFAULT 0;"
      // Tells an unchanged save whether the record it matched is still the one stored: every write of a
      // document takes the next number of one sequence, so no version is given twice, not even to a record
      // removed and made again. Records from before have 0, which the sequence never gives.
      "CREATE SEQUENCE IF NOT EXISTS record_versions;"
      "ALTER TABLE records ADD COLUMN IF NOT EXISTS version BIGINT NOT NULL DEFAULT 0");
  // Every change of a stored document or a device secret, whoever makes it, is said on the channel the
  // servers' record caches listen to: by a trigger a row at a time, or by the saves' writer for a whole
  // batch at once (PostgresWriter). Sequence numbers and grant clocks are not cached: their updates say
  // nothing.
  db.Execute(
      "CREATE OR REPLACE FUNCTION tierlands_record_changed() RETURNS trigger LANGUAGE plpgsql AS $$"
      " BEGIN"
      "  IF current_setting('tierlands.batch_notifies', true) = 'on' THEN RETURN NULL; END IF;"  // see PostgresWriter
      "  IF TG_OP <> 'INSERT' THEN PERFORM pg_notify('tierlands_records', OLD.device); END IF;"
      "  IF TG_OP <> 'DELETE' THEN PERFORM pg_notify('tierlands_records', NEW.device); END IF;"
      "  RETURN NULL;"
      " END $$;"
      // Changing a table waits for its running writes and holds up the next: only where it is not yet so.
      "DO $$ BEGIN"
      " IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'records_changed') THEN"
      "  CREATE TRIGGER records_changed AFTER INSERT OR DELETE OR UPDATE OF device, document, packed"
      "  ON records FOR EACH ROW EXECUTE FUNCTION tierlands_record_changed();"
      " END IF;"
      " IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'device_secrets_changed') THEN"
      "  CREATE TRIGGER device_secrets_changed AFTER INSERT OR DELETE OR UPDATE"
      "  ON device_secrets FOR EACH ROW EXECUTE FUNCTION tierlands_record_changed();"
      " END IF;"
      // A packed record (2 KB, already compressed) stays in its row: kept out of line, every save would
      // write a new slice to the TOAST table and leave the old one for vacuum, whose passes over the
      // bloated TOAST table then held saves up for tens of milliseconds.
      " IF (SELECT attstorage FROM pg_attribute WHERE attrelid = 'records'::regclass AND attname = 'packed') <> 'm'"
      " THEN ALTER TABLE records ALTER COLUMN packed SET STORAGE MAIN;"
      " END IF;"
      " IF NOT EXISTS (SELECT 1 FROM pg_class WHERE oid = 'records'::regclass AND reloptions @> '{fillfactor=50}')"
      " THEN ALTER TABLE records SET (fillfactor = 50);"
      " END IF;"
      " END $$");
  db.Execute("SELECT pg_advisory_unlock(7411)");
}

std::string Decimal(int64_t value) { return std::to_string(value); }

std::optional<std::string> Decimal(std::optional<int64_t> value) {
  return value ? std::optional<std::string>(Decimal(*value)) : std::nullopt;
}

PostgresParam Param(const std::optional<std::string>& text) {
  return text ? PostgresParam(*text) : std::nullopt;
}

// A record is kept as its zstd frame in `packed` where that is smaller (2 KB for PostgreSQL to store and
// ship, not 40 KB of text to compress), else as its text in `document`; rows stored before packing came
// hold text only.
PostgresParam TextParam(const StoredDocument& document) {
  return document.Packed ? PostgresParam(std::nullopt) : PostgresParam(document.Bytes);
}
PostgresParam PackedParam(const StoredDocument& document) {
  return document.Packed ? PostgresParam::Bytes(document.Bytes) : PostgresParam(std::nullopt);
}

// Stores the save unless a newer one is; returns the record's new version.
PostgresStatement UpsertStatement(const DocumentWrite& write) {
  const auto sequence = Decimal(write.Sequence);
  return PostgresStatement(
      "INSERT INTO records"
      " (device, document, packed, sequence, pseudo_key, points_per_day, hourly_anchor, saves, created, version)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, 1, $7, nextval('record_versions'))"
      " ON CONFLICT (device) DO UPDATE SET document = excluded.document, packed = excluded.packed,"
      " sequence = coalesce(excluded.sequence, records.sequence), pseudo_key = excluded.pseudo_key,"
      " points_per_day = excluded.points_per_day, saves = records.saves + 1, version = excluded.version"
      " WHERE excluded.sequence IS NULL OR records.sequence IS NULL OR excluded.sequence > records.sequence"
      " RETURNING version",
      {write.Device, TextParam(write.Document), PackedParam(write.Document), Param(sequence), write.PseudoKey,
       Decimal(write.PointsPerDay), Decimal(write.Now)});
}

std::optional<RecordVersion> StoredVersion(const PostgresResult& upserted) {
  return upserted.Rows() > 0 ? std::optional(upserted.Int(0, 0)) : std::nullopt;
}

// A row when the device's record is at `version`.
PostgresStatement AtVersionStatement(std::string_view device, RecordVersion version) {
  return PostgresStatement("SELECT 1 FROM records WHERE device = $1 AND version = $2", {device, Decimal(version)});
}

// An unchanged save's number, moved on where the record is still at `version`.
PostgresStatement MoveSequenceStatement(std::string_view device, RecordVersion version, int64_t sequence) {
  return PostgresStatement("UPDATE records SET sequence = greatest(sequence, $3) WHERE device = $1 AND version = $2",
                           {device, Decimal(version), Decimal(sequence)});
}

// Two connections of their own carry the saves, each committing a batch per round trip. More would split
// the same saves into smaller batches, and the database would spend more on commits and on waiting for its
// log; a second server on the database already doubles them.
constexpr size_t WriterLanes = 2;

}  // namespace

class PostgresStorage::Lease {
 public:
  explicit Lease(PostgresStorage& owner) : Owner(owner), Connection(owner.Take()) {}
  ~Lease() { Owner.GiveBack(std::move(Connection)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  PostgresConnection* operator->() { return Connection.get(); }

 private:
  PostgresStorage& Owner;
  std::unique_ptr<PostgresConnection> Connection;
};

PostgresStorage::PostgresStorage(std::string url, size_t poolSize, std::chrono::milliseconds wait,
                                 ServerMetrics* metrics)
    : Url(std::move(url)), PoolSize(poolSize), Wait(wait), Metrics(metrics), Writer(Url, WriterLanes, Wait, Metrics) {
  auto first = std::make_unique<PostgresConnection>(Url, Wait);
  CreateSchema(*first);
  Idle.push_back(std::move(first));
  Open = 1;
}

std::unique_ptr<PostgresConnection> PostgresStorage::Take() {
  std::unique_lock lock(Mutex);
  if (!Returned.wait_for(lock, Wait, [this] { return !Idle.empty() || Open < PoolSize; })) {
    throw StorageError("postgresql: no free connection within " + std::to_string(Wait.count()) + " ms");
  }
  if (!Idle.empty()) {
    auto connection = std::move(Idle.back());
    Idle.pop_back();
    return connection;
  }
  ++Open;
  lock.unlock();
  try {
    return std::make_unique<PostgresConnection>(Url, Wait);
  } catch (...) {
    lock.lock();
    --Open;
    Returned.notify_one();
    throw;
  }
}

void PostgresStorage::GiveBack(std::unique_ptr<PostgresConnection> connection) {
  {
    std::lock_guard lock(Mutex);
    if (connection->Healthy()) {
      Idle.push_back(std::move(connection));
    } else {
      --Open;  // dropped; the next Take opens a fresh one
    }
  }
  Returned.notify_one();
}

std::optional<StoredRecord> PostgresStorage::LoadRecord(std::string_view device) {
  Lease db(*this);
  // Every column as bytes (for the frame), so the version comes as text.
  const auto result = db->Run("SELECT document, packed, version::text FROM records WHERE device = $1", {device}, true);
  if (result.Rows() == 0) return std::nullopt;
  StoredRecord record;
  record.Document = result.IsNull(0, 1) ? std::string(result.Text(0, 0)) : UnpackDocument(result.Text(0, 1));
  record.Version = result.Int(0, 2);
  return record;
}

std::optional<RecordVersion> PostgresStorage::WriteDocument(const DocumentWrite& write) {
  return StoredVersion(Writer.Run(write.Device, UpsertStatement(write), PostgresWriter::Change::Record));
}

bool PostgresStorage::SaveUnchanged(std::string_view device, RecordVersion version, std::optional<int64_t> sequence) {
  if (!sequence) {
    // No number to move: whether the record is still at that version is a read.
    Lease db(*this);
    return db->RunPrepared(AtVersionStatement(device, version)).Rows() > 0;
  }
  // A move of the number alone: the record's caches stay as they are, so nobody is told.
  return Writer.Run(device, MoveSequenceStatement(device, version, *sequence), PostgresWriter::Change::Other)
             .Changed() > 0;
}

void PostgresStorage::QueueWriteDocument(std::shared_ptr<DocumentWrite> write,
                                         WriteCallback<std::optional<RecordVersion>> done) {
  std::optional<PostgresStatement> upsert;
  try {
    upsert.emplace(UpsertStatement(*write));
  } catch (const StorageError& error) {
    return done(error.what());
  }
  Writer.Submit(write->Device, std::move(*upsert), PostgresWriter::Change::Record,
                [done = std::move(done)](WriteOutcome<PostgresResult> outcome) {
                  if (outcome.index() == 1) return done(std::move(std::get<1>(outcome)));
                  done(StoredVersion(std::get<0>(outcome)));
                });
}

void PostgresStorage::QueueSaveUnchanged(std::string device, RecordVersion version, std::optional<int64_t> sequence,
                                         WriteCallback<bool> done) {
  // Without a number to move, a read of the version in the writer's batch.
  auto statement = sequence ? MoveSequenceStatement(device, version, *sequence) : AtVersionStatement(device, version);
  Writer.Submit(device, std::move(statement), PostgresWriter::Change::Other,
                [moves = sequence.has_value(), done = std::move(done)](WriteOutcome<PostgresResult> outcome) {
                  if (outcome.index() == 1) return done(std::move(std::get<1>(outcome)));
                  const auto& result = std::get<0>(outcome);
                  done(moves ? result.Changed() > 0 : result.Rows() > 0);
                });
}

void PostgresStorage::RestoreDocument(const DocumentWrite& write) {
  Lease db(*this);
  db->Run(
      "INSERT INTO records"
      " (device, document, packed, sequence, pseudo_key, points_per_day, hourly_anchor, saves, created, version)"
      " VALUES ($1, $2, $3, NULL, $4, $5, $6, 2, $6, nextval('record_versions'))"
      " ON CONFLICT (device) DO UPDATE SET document = excluded.document, packed = excluded.packed, sequence = NULL,"
      " pseudo_key = excluded.pseudo_key, points_per_day = excluded.points_per_day,"
      " saves = greatest(records.saves, 2), version = excluded.version",
      {write.Device, TextParam(write.Document), PackedParam(write.Document), write.PseudoKey,
       Decimal(write.PointsPerDay), Decimal(write.Now)});
}

bool PostgresStorage::PseudoTaken(std::string_view pseudoKey) {
  Lease db(*this);
  return db->Run("SELECT 1 FROM records WHERE pseudo_key = $1 LIMIT 1", {pseudoKey}).Rows() > 0;
}

std::optional<int32_t> PostgresStorage::ClaimDailyGrant(std::string_view device, int64_t day) {
  Lease db(*this);
  // One statement: the row lock of the UPDATE makes a concurrent claim of the same day wait and then
  // find the day already taken.
  const auto result = db->Run(
      "UPDATE records SET daily_day = $2 WHERE device = $1 AND daily_day < $2 RETURNING points_per_day",
      {device, Decimal(day)});
  if (result.Rows() == 0) return std::nullopt;
  return static_cast<int32_t>(result.Int(0, 0));
}

std::optional<int32_t> PostgresStorage::ClaimHourlyGrant(std::string_view device, int64_t now, const HourlyRule& rule) {
  Lease db(*this);
  db->Execute("BEGIN");
  try {
    const auto row = db->Run("SELECT hourly_anchor FROM records WHERE device = $1 FOR UPDATE", {device});
    std::optional<HourlyGrant> grant;
    if (row.Rows() == 1) grant = ComputeHourlyGrant(row.Int(0, 0), now, rule);
    if (grant) {
      db->Run("UPDATE records SET hourly_anchor = $2 WHERE device = $1", {device, Decimal(grant->NextAnchor)});
    }
    db->Execute("COMMIT");
    return grant ? std::optional<int32_t>(grant->Points) : std::nullopt;
  } catch (...) {
    if (db->Healthy()) db->Execute("ROLLBACK");
    throw;
  }
}

std::optional<std::string> PostgresStorage::DeviceSecretHash(std::string_view device) {
  Lease db(*this);
  const auto result = db->Run("SELECT secret_hash FROM device_secrets WHERE device = $1", {device});
  if (result.Rows() == 0) return std::nullopt;
  return std::string(result.Text(0, 0));
}

bool PostgresStorage::BindDeviceSecret(std::string_view device, std::string_view secretHash) {
  Lease db(*this);
  return db
             ->Run("INSERT INTO device_secrets (device, secret_hash) VALUES ($1, $2) ON CONFLICT (device) DO NOTHING",
                   {device, secretHash})
             .Changed() > 0;
}

bool PostgresStorage::ForgetDeviceSecret(std::string_view device) {
  Lease db(*this);
  return db->Run("DELETE FROM device_secrets WHERE device = $1", {device}).Changed() > 0;
}

std::vector<UnusedRecord> PostgresStorage::UnusedRecords(int64_t createdBefore) {
  Lease db(*this);
  const auto result = db->Run(
      "SELECT device, created FROM records WHERE saves < 2 AND created < $1 ORDER BY created, device",
      {Decimal(createdBefore)});
  std::vector<UnusedRecord> unused;
  for (int row = 0; row < result.Rows(); ++row) unused.push_back({std::string(result.Text(row, 0)), result.Int(row, 1)});
  return unused;
}

bool PostgresStorage::RemoveUnusedRecord(std::string_view device, int64_t createdBefore) {
  Lease db(*this);
  // One statement, so a save arriving meanwhile either lands first (and keeps the record) or after.
  const auto result = db->Run(
      "WITH removed AS (DELETE FROM records WHERE device = $1 AND saves < 2 AND created < $2 RETURNING device),"
      " forgotten AS (DELETE FROM device_secrets WHERE device IN (SELECT device FROM removed))"
      " SELECT count(*) FROM removed",
      {device, Decimal(createdBefore)});
  return result.Int(0, 0) > 0;
}

// Reads the records table, as SQLite's ping does: a database that answers but holds the table locked is not
// ready either.
void PostgresStorage::WatchOutsideChanges(OutsideChanges& changes) {
  changes.Blind();  // until the listener listens
  // The writer's own changes: the cache heard of them from this server's CachedStorage, as they were made.
  Listener = std::make_unique<PostgresChangeListener>(Url, changes, [this](int pid) { return Writer.Serves(pid); },
                                                      Metrics);
}

void PostgresStorage::Ping() {
  Lease db(*this);
  db->Run("SELECT 1 FROM records LIMIT 1");
}

}  // namespace server
