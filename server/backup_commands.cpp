#include "server/backup_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "server/storage/sqlite/sqlite_file_copy.h"
#include "server/storage/storage.h"

namespace server {

namespace {

namespace fs = std::filesystem;

constexpr const char* DatabaseName = "records.sqlite3";

// Where an SQLite store's files are; none for PostgreSQL.
struct StoreFiles {
  fs::path Database;
  fs::path ApiKey;
  fs::path AccountKey;
};

std::optional<StoreFiles> SqliteStoreOf(const ServerOptions& options) {
  fs::path database;
  if (options.Storage.empty()) {
    database = options.DataDir / DatabaseName;
  } else if (options.Storage.starts_with("sqlite:")) {
    database = options.Storage.substr(std::string_view("sqlite:").size());
  } else {
    return std::nullopt;
  }
  return StoreFiles{database, options.ApiKeyFile, options.DataDir / "account-key"};
}

// The key files a backup holds, by their names in it.
std::vector<std::pair<fs::path, std::string>> KeysOf(const StoreFiles& store) {
  return {{store.ApiKey, "api-key"}, {store.AccountKey, "account-key"}};
}

// Onto the disk: a backup that exists only in the page cache is lost with the machine.
void Sync(const fs::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
  if (descriptor >= 0) ::close(descriptor);
  if (!synced) throw std::runtime_error("cannot write " + path.string() + " to disk");
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CopyPrivate(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to);
  fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write);
  Sync(to);
}

std::string RecordCount(size_t count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

// "20261220T081500Z": the moment a restore replaced a file, in the name it keeps it under.
std::string Stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

int Backup(const StoreFiles& store, const fs::path& destination, std::ostream& err) {
  if (fs::exists(destination) && !(fs::is_directory(destination) && fs::is_empty(destination))) {
    err << "tierlands-server: " << destination.string() << " exists and is not an empty folder; a backup goes into a"
        << " new one\n";
    return 1;
  }
  fs::create_directories(destination);
  CopySqliteDatabase(store.Database.string(), (destination / DatabaseName).string());
  for (const auto& [key, name] : KeysOf(store)) {
    if (fs::exists(key)) CopyPrivate(key, destination / name);
  }
  const size_t records = CheckRecordsDatabase((destination / DatabaseName).string());
  Sync(destination);
  err << "tierlands-server: backed up " << RecordCount(records) << " with their device secrets, the accounts and the keys"
      << " to " << destination.string() << "\n";
  return 0;
}

// Keeps `file` (and, for a database, its log) as NAME.before-restore-TIME; the name of what was kept.
fs::path KeepAside(const fs::path& file, const std::string& stamp, bool database) {
  const fs::path aside = file.string() + ".before-restore-" + stamp;
  // A link, not a move: the store's name stays taken until the new file replaces it in one rename, so a
  // restore cut short never leaves a server an empty store to start on.
  fs::create_hard_link(file, aside);
  if (database) {
    // SQLite finds a database's log by its name: the kept copy keeps its commits that were still in the log.
    const fs::path log = file.string() + "-wal";
    if (fs::exists(log)) fs::rename(log, aside.string() + "-wal");
    fs::remove(file.string() + "-shm");  // an index of the log, made again when opened
  }
  return aside;
}

int Restore(const StoreFiles& store, const fs::path& source, std::ostream& err) {
  const fs::path backup = source / DatabaseName;
  size_t records = 0;
  try {
    records = CheckRecordsDatabase(backup.string());
  } catch (const StorageError& error) {
    err << "tierlands-server: " << source.string() << " is not a backup to restore: " << error.what() << "\n";
    return 1;
  }
  const fs::path folder = store.Database.parent_path().empty() ? fs::path(".") : store.Database.parent_path();
  fs::create_directories(folder);
  const auto lock = ServingLock::Take(store.Database, ServingLock::Mode::Restoring);
  if (!lock) {
    err << "tierlands-server: a server is running on " << store.Database.string() << " (it holds "
        << ServingLock::FileOf(store.Database).string() << "); stop it, then restore\n";
    return 1;
  }
  const std::string stamp = Stamp();
  const fs::path incoming = store.Database.string() + ".restoring";
  // Left by a restore cut short; its journal too, which SQLite would otherwise play back into the new copy.
  fs::remove(incoming);
  fs::remove(incoming.string() + "-journal");
  CopySqliteDatabase(backup.string(), incoming.string());
  std::vector<fs::path> kept;
  if (fs::exists(store.Database)) kept.push_back(KeepAside(store.Database, stamp, true));
  fs::rename(incoming, store.Database);
  for (const auto& [key, name] : KeysOf(store)) {
    const fs::path saved = source / name;
    if (!fs::exists(saved)) continue;
    if (fs::exists(key)) {
      if (ReadWhole(key) == ReadWhole(saved)) continue;
      kept.push_back(KeepAside(key, stamp, false));
      fs::remove(key);
    }
    if (!key.parent_path().empty()) fs::create_directories(key.parent_path());
    CopyPrivate(saved, key);
  }
  Sync(folder);
  err << "tierlands-server: restored " << RecordCount(records) << " from " << source.string() << " into "
      << store.Database.string() << "\n";
  for (const auto& file : kept) err << "tierlands-server: what it replaced is kept in " << file.string() << "\n";
  return 0;
}

}  // namespace

bool IsBackupCommand(const std::vector<std::string>& words) {
  return words.size() == 2 && (words[0] == "backup" || words[0] == "restore");
}

int RunBackupCommand(const std::vector<std::string>& words, const ServerOptions& options, std::ostream& err) {
  const auto store = SqliteStoreOf(options);
  if (!store) {
    err << "tierlands-server: " << words[0] << " copies an SQLite store; back a PostgreSQL database up with pg_dump"
        << " (deploy/postgres_backup.sh, see server/README.md)\n";
    return 1;
  }
  try {
    return words[0] == "backup" ? Backup(*store, words[1], err) : Restore(*store, words[1], err);
  } catch (const std::exception& error) {
    err << "tierlands-server: " << words[0] << " failed: " << error.what() << "\n";
    return 1;
  }
}

std::optional<ServingLock> MarkServing(const ServerOptions& options) {
  const auto store = SqliteStoreOf(options);
  if (!store) return std::nullopt;
  auto lock = ServingLock::Take(store->Database, ServingLock::Mode::Serving);
  if (!lock) throw std::runtime_error("a restore of " + store->Database.string() + " is under way; start when it is done");
  return lock;
}

}  // namespace server
