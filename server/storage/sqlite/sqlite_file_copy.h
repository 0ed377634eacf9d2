// Whole copies of a records database, for backups and restores. The copy is taken through SQLite's online
// backup API in one step: one read transaction, which in WAL mode never holds up the writer, so a server
// goes on saving while it runs and the copy is the database at one moment (every commit before that
// moment, nothing after it).
#pragma once

#include <cstddef>
#include <string>

namespace server {

// Copies the database at `source` (which must exist: it is never created here) into `destination`, a file
// that must not exist yet; the copy is on disk when this returns. Throws StorageError naming the file.
void CopySqliteDatabase(const std::string& source, const std::string& destination);

// Checks that the file is a whole SQLite database (PRAGMA quick_check) holding the records' table, and
// gives how many records it holds. Throws StorageError saying what is wrong with it.
size_t CheckRecordsDatabase(const std::string& path);

}  // namespace server
