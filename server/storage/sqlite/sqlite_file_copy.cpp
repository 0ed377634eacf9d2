#include "server/storage/sqlite/sqlite_file_copy.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "server/storage/storage.h"

namespace server {

namespace {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

Database Open(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  const int result = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  Database owned(db);
  if (result != SQLITE_OK) {
    throw StorageError("sqlite: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
  }
  // A moment's lock by the server's writer (a commit, a log restart) is waited out.
  sqlite3_busy_timeout(db, 10'000);
  return owned;
}

}  // namespace

void CopySqliteDatabase(const std::string& source, const std::string& destination) {
  if (!std::filesystem::is_regular_file(source)) throw StorageError("sqlite: no database at " + source);
  if (std::filesystem::exists(destination)) throw StorageError("sqlite: " + destination + " exists already");
  // Read-write, not created: a store in WAL mode may need its log recovered before it can be read.
  Database from = Open(source, SQLITE_OPEN_READWRITE);
  Database to = Open(destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  sqlite3_backup* copy = sqlite3_backup_init(to.get(), "main", from.get(), "main");
  if (!copy) throw StorageError("sqlite: cannot copy " + source + ": " + sqlite3_errmsg(to.get()));
  // All pages in one step, so one read transaction: in steps, a commit between two would start it over.
  int result = SQLITE_OK;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    result = sqlite3_backup_step(copy, -1);
    if (result != SQLITE_BUSY && result != SQLITE_LOCKED) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  sqlite3_backup_finish(copy);
  if (result != SQLITE_DONE) {
    const std::string message = sqlite3_errstr(result);
    to.reset();
    std::filesystem::remove(destination);
    throw StorageError("sqlite: copying " + source + " to " + destination + " failed: " + message);
  }
  // The copy carries the source's WAL mark; as a rollback-journal file it is whole in itself, and read-only
  // readers can open it. A server that opens it puts it back in WAL mode.
  if (sqlite3_exec(to.get(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw StorageError("sqlite: cannot finish the copy " + destination + ": " + sqlite3_errmsg(to.get()));
  }
}

size_t CheckRecordsDatabase(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) throw StorageError("sqlite: no database at " + path);
  Database db = Open(path, SQLITE_OPEN_READONLY);
  const auto single = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
      throw StorageError("sqlite: " + path + " is not a records database: " + sqlite3_errmsg(db.get()));
    }
    std::string value;
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(statement, 0);
      value = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return value;
  };
  const std::string check = single("PRAGMA quick_check");
  if (check != "ok") throw StorageError("sqlite: " + path + " is damaged: " + check);
  return std::stoul(single("SELECT count(*) FROM records"));
}

}  // namespace server
