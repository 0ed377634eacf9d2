// Backups of an SQLite store that a running server may go on writing to, and restores of one in the place
// of a stopped server's store:
//
//   tierlands-server backup DEST    DEST, a new (or empty) folder, receives records.sqlite3 (the records,
//                                   device secrets and accounts at one moment, checked after the copy) and
//                                   copies of the API key and the account key, each readable by its owner only
//   tierlands-server restore SRC    puts SRC's records.sqlite3 and keys where the options say the store and
//                                   keys live; what it replaces is kept beside them as NAME.before-restore-TIME
//
// A restore refuses while a server serves the store: every serving process holds the store's ServingLock.
// PostgreSQL stores are backed up with PostgreSQL's own tools (server/README.md, deploy/postgres_backup.sh);
// both commands say so and refuse.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "server/server_options.h"
#include "server/serving_lock.h"

namespace server {

// Whether the words are "backup DEST" or "restore SRC".
bool IsBackupCommand(const std::vector<std::string>& words);

// Runs the command on the store the options name and says on `err` what it did or what was wrong. Returns
// the exit status: 0 done, 1 refused or failed.
int RunBackupCommand(const std::vector<std::string>& words, const ServerOptions& options, std::ostream& err);

// For a process about to serve: the lock that tells restores it serves the options' SQLite store, held until
// it is destroyed; none for PostgreSQL. Throws std::runtime_error when a restore of the store is under way.
std::optional<ServingLock> MarkServing(const ServerOptions& options);

}  // namespace server
