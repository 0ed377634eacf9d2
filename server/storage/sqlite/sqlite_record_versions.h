// Record versions in a SQLite file: one counter for the whole file, moved on inside the transaction of
// every write of a record's document (the saves' writer's, a restore's, an account move's), so no version
// is ever given twice, not even to a record removed and made again. It starts at 0, the version of the
// records stored before versions came, and gives 1 first.
#pragma once

#include "server/storage/sqlite/sqlite_connection.h"
#include "server/storage/storage.h"

namespace server {

// Makes the counter, in a file that has none.
void CreateRecordVersions(SqliteConnection& db);
// The version for the document this transaction is about to write.
RecordVersion NextRecordVersion(SqliteConnection& db);

}  // namespace server
