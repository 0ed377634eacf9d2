// Chooses the storage backend from the --storage setting.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "server/metrics/server_metrics.h"
#include "server/storage/storage.h"

namespace server {

// "" opens the SQLite file records.sqlite3 in dataDir; "sqlite:PATH" the SQLite file PATH;
// "postgresql://…" or "postgres://…" a PostgreSQL database with up to poolSize connections, where no
// operation waits longer than `wait` for a connection or for one statement (a StorageError then).
// Throws StorageError for any other form, and when the storage cannot be opened. Messages never repeat a
// PostgreSQL URL, which may hold a password.
// `metrics`, when given, is handed to the backend.
std::unique_ptr<Storage> OpenStorage(const std::string& url, const std::filesystem::path& dataDir, size_t poolSize,
                                     std::chrono::milliseconds wait, ServerMetrics* metrics = nullptr);

}  // namespace server
