/*
 * Wraps one SQLite connection and its prepared statements, reporting failed statements as
 * StorageError. Statement prepares a text at its first use and keeps it; a caller then goes
 * through Begin, the binds, Step or Run and the column reads, and calls Begin again to let go of a
 * row. The connection is opened without SQLite's own mutex, so its users must take turns. It runs
 * on a write-ahead log, whose size OnCommit reports and Checkpoint and RestartLog work off.
 */
#include "server/storage/sqlite/sqlite_connection.h"

#include <chrono>
#include <thread>

#include "server/storage/storage.h"

namespace server {

namespace {
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw StorageError("sqlite: " + what + ": " + sqlite3_errmsg(db));
}
}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : Db(db) {
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &Handle, nullptr) != SQLITE_OK) {
    Fail(db, std::string("cannot prepare \"") + sql + "\"");
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(Handle); }

// A reset alone keeps the old bindings; clearing them makes each parameter that is not bound again
// NULL, which callers rely on for optional values.
SqliteStatement& SqliteStatement::Begin() {
  sqlite3_reset(Handle);
  sqlite3_clear_bindings(Handle);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_STATIC: every caller keeps the text alive until the statement has run.
  if (sqlite3_bind_text64(Handle, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
    Fail(Db, "cannot bind parameter " + std::to_string(index));
  }
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes) {
  if (sqlite3_bind_blob64(Handle, index, bytes.data(), bytes.size(), SQLITE_STATIC) != SQLITE_OK) {
    Fail(Db, "cannot bind parameter " + std::to_string(index));
  }
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(Handle, index, value) != SQLITE_OK) Fail(Db, "cannot bind parameter " + std::to_string(index));
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::optional<int64_t> value) {
  if (value) return Bind(index, *value);
  if (sqlite3_bind_null(Handle, index) != SQLITE_OK) Fail(Db, "cannot bind parameter " + std::to_string(index));
  return *this;
}

bool SqliteStatement::Step() {
  const int result = sqlite3_step(Handle);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  const std::string message = std::string("statement \"") + sqlite3_sql(Handle) + "\" failed";
  // The reset lets go of what the failed statement held and reports the same error again, so the
  // message Fail reads is still the right one.
  sqlite3_reset(Handle);
  Fail(Db, message);
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(Handle, column) == SQLITE_NULL; }

bool SqliteStatement::IsBlob(int column) const { return sqlite3_column_type(Handle, column) == SQLITE_BLOB; }

namespace {
// Waits while another connection holds what this one needs, for ten seconds at most. What holds it here
// is mostly a reader or a commit, done within microseconds, so the first 20 ms go in steps of 100 µs:
// SQLite's own timeout sleeps 1, 2, 5, 10, 15 ms... at a time.
int WaitWhileBusy(void*, int attempts) {
  constexpr int ShortSteps = 200;
  constexpr int LongSteps = 9'980;  // of a millisecond
  // 200 waits of 100 µs make 20 ms and 9,980 of 1 ms make 9.98 s, ten seconds in all. Attempts
  // count from 0, so the call with 10,180 gives up and SQLite returns SQLITE_BUSY.
  if (attempts >= ShortSteps + LongSteps) return 0;
  std::this_thread::sleep_for(attempts < ShortSteps ? std::chrono::microseconds(100) : std::chrono::milliseconds(1));
  return 1;
}

// A log restart waits this long at most (200 steps of 100 µs) for readers still in the log: a reader that
// holds its snapshot longer (a backup's copy) would otherwise stall every save behind the writer for up to
// the whole busy timeout.
int WaitBriefly(void*, int attempts) {
  if (attempts >= 200) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(100));
  return 1;
}
}  // namespace

int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(Handle, column); }

std::string_view SqliteStatement::Text(int column) const {
  // Reads text and blobs alike as raw bytes. The pointer is null for NULL and for an empty blob,
  // hence the fallback; the view lasts until the next Step or Begin.
  const auto* text = static_cast<const char*>(sqlite3_column_blob(Handle, column));
  return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(Handle, column))};
}

SqliteConnection::SqliteConnection(const std::string& path, bool create) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(path.c_str(), &Db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed; it
    // is null only when there was no memory for it.
    const std::string message = Db ? sqlite3_errmsg(Db) : "out of memory";
    sqlite3_close(Db);
    throw StorageError("sqlite: cannot open " + path + ": " + message);
  }
  sqlite3_busy_handler(Db, WaitWhileBusy, nullptr);
  Execute("PRAGMA journal_mode=WAL");
  // With the log, a commit then does not wait for the disk: a power cut may lose the last commits
  // but leaves the file consistent.
  Execute("PRAGMA synchronous=NORMAL");
}

SqliteConnection::~SqliteConnection() {
  // sqlite3_close refuses while prepared statements remain, and members are destroyed only after
  // this body.
  Statements.clear();
  sqlite3_close(Db);
}

SqliteStatement& SqliteConnection::Statement(const char* sql) {
  auto found = Statements.find(sql);
  if (found == Statements.end()) found = Statements.try_emplace(sql, Db, sql).first;
  return found->second;
}

void SqliteConnection::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(Db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(Db);
    sqlite3_free(error);
    throw StorageError(std::string("sqlite: \"") + sql + "\" failed: " + message);
  }
}

int SqliteConnection::Changes() const { return sqlite3_changes(Db); }

void SqliteConnection::OnCommit(std::function<void(int logPages)> committed) {
  Committed = std::move(committed);
  // SQLite keeps `this`, so the connection must stay at its address. The hook takes the place of
  // SQLite's automatic checkpoints, so the owner must call Checkpoint or RestartLog, or the log
  // keeps growing.
  sqlite3_wal_hook(
      Db,
      [](void* self, sqlite3*, const char*, int logPages) {
        static_cast<SqliteConnection*>(self)->Committed(logPages);
        return SQLITE_OK;
      },
      this);
}

void SqliteConnection::Checkpoint() {
  sqlite3_wal_checkpoint_v2(Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

bool SqliteConnection::RestartLog() {
  sqlite3_busy_handler(Db, WaitBriefly, nullptr);
  const int result = sqlite3_wal_checkpoint_v2(Db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  // The handler belongs to the whole connection, so the long wait must be back before the next
  // statement runs.
  sqlite3_busy_handler(Db, WaitWhileBusy, nullptr);
  return result == SQLITE_OK;
}

int64_t SqliteConnection::DataVersion() {
  // The number changes when another connection commits to the file, not for this one's own
  // commits, so only values read on the same connection can be compared.
  auto& select = Statement("PRAGMA data_version").Begin();
  const int64_t version = select.Step() ? select.Int(0) : 0;
  select.Begin();
  return version;
}

int SqliteConnection::PageSize() {
  auto& select = Statement("PRAGMA page_size").Begin();
  const int size = select.Step() ? static_cast<int>(select.Int(0)) : 4096;
  select.Begin();
  return size;
}

}  // namespace server
