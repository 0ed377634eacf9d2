/*
 * Chooses the account backend by the form of url; an empty one means the SQLite file in dataDir,
 * and an unknown form throws StorageError.
 */
#include "server/storage/open_account_storage.h"

#include "server/storage/postgresql/postgres_account_storage.h"
#include "server/storage/sqlite/sqlite_account_storage.h"
#include "server/storage/storage.h"

namespace server {

std::unique_ptr<AccountStorage> OpenAccountStorage(const std::string& url, const std::filesystem::path& dataDir,
                                                   std::chrono::milliseconds statementLimit) {
  if (url.empty()) return std::make_unique<SqliteAccountStorage>((dataDir / "records.sqlite3").string());
  // Cuts the seven characters of "sqlite:", so "sqlite:/srv/a.db" opens /srv/a.db. statementLimit
  // is not used for SQLite.
  if (url.starts_with("sqlite:")) return std::make_unique<SqliteAccountStorage>(url.substr(7));
  if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
    return std::make_unique<PostgresAccountStorage>(url, statementLimit);
  throw StorageError("--storage must be sqlite:PATH or a postgresql:// URL");
}

}  // namespace server
