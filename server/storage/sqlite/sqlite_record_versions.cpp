/*
 * Keeps the counter in a one-row table, seeded once and then incremented in place.
 */
#include "server/storage/sqlite/sqlite_record_versions.h"

namespace server {

void CreateRecordVersions(SqliteConnection& db) {
  // The row goes only into an empty table, so reopening a file keeps its count.
  db.Execute(
      "CREATE TABLE IF NOT EXISTS record_versions (last INTEGER NOT NULL);"
      "INSERT INTO record_versions (last) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM record_versions);");
}

RecordVersion NextRecordVersion(SqliteConnection& db) {
  auto& next = db.Statement("UPDATE record_versions SET last = last + 1 RETURNING last").Begin();
  if (!next.Step()) throw StorageError("sqlite: the file's record version counter is missing");
  // Read before Run, which steps past the returned row to finish the UPDATE.
  const RecordVersion version = next.Int(0);
  next.Run();
  return version;
}

}  // namespace server
