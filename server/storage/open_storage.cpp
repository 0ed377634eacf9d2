/*
 * Picks the backend by the form of the URL alone and returns it already constructed, so a failure
 * to open leaves as the backend constructor's exception. The pool size and the wait reach only
 * PostgreSQL.
 */
#include "server/storage/open_storage.h"

#include "server/storage/postgresql/postgres_storage.h"
#include "server/storage/sqlite/sqlite_storage.h"

namespace server {

std::unique_ptr<Storage> OpenStorage(const std::string& url, const std::filesystem::path& dataDir, size_t poolSize,
                                     std::chrono::milliseconds wait, ServerMetrics* metrics) {
  if (url.empty()) return std::make_unique<SqliteStorage>((dataDir / "records.sqlite3").string(), metrics);
  if (url.starts_with("sqlite:")) {
    // The path is used as written: sqlite:a/b.sqlite3 opens a/b.sqlite3, and dataDir plays no
    // part.
    const std::string path = url.substr(std::string_view("sqlite:").size());
    if (path.empty()) throw StorageError("--storage sqlite: needs a file path, as in sqlite:/var/lib/records.sqlite3");
    return std::make_unique<SqliteStorage>(path, metrics);
  }
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
    return std::make_unique<PostgresStorage>(url, poolSize, wait, metrics);
  }
  throw StorageError("--storage must be sqlite:PATH or a postgresql:// URL");
}

}  // namespace server
