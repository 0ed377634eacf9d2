/* The SQLite ceiling for the save benchmark: what the server's writer could reach with nothing else to do.
 * The server's table and upsert (a new version from the same counter table, the save-number check), its
 * settings (WAL, synchronous=NORMAL, one writer, prepared statements), BATCH upserts a transaction, each in
 * its own savepoint as the writer runs them. FORM is "packed" (each device's zstd frame, made before the
 * loop, as the server stores it: the fair ceiling, with BATCH 64) or "text" (the record as sent; with BATCH 1
 * the bare loop the benchmark used to compare with). Every upsert must change its row, or the loop fails.
 * Usage: storage_ceiling DB RECORD DEVICES SECONDS FORM BATCH
 * Prints "ceiling: N upserts/s". */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "record_fill.h"

static int Fail(sqlite3* db) {
  fprintf(stderr, "storage_ceiling: %s\n", sqlite3_errmsg(db));
  return 1;
}

static int Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, NULL, NULL, NULL) != SQLITE_OK; }

int main(int argc, char** argv) {
  if (argc != 7 || (strcmp(argv[5], "packed") != 0 && strcmp(argv[5], "text") != 0) || atoi(argv[6]) < 1) {
    fprintf(stderr, "usage: storage_ceiling DB RECORD DEVICES SECONDS packed|text BATCH\n");
    return 2;
  }
  long size = 0;
  char* record = ReadFile(argv[2], &size);
  if (!record) {
    fprintf(stderr, "storage_ceiling: cannot read %s\n", argv[2]);
    return 1;
  }
  const int devices = atoi(argv[3]);
  const double seconds = atof(argv[4]);
  const int packed = strcmp(argv[5], "packed") == 0;
  const int batch = atoi(argv[6]);
  struct DeviceRecord* records = MakeRecords(record, size, devices);
  if (!records) return 1;
  sqlite3* db = NULL;
  if (sqlite3_open(argv[1], &db) != SQLITE_OK) return 1;
  if (Run(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
              "CREATE TABLE IF NOT EXISTS records (device TEXT PRIMARY KEY NOT NULL, document TEXT NOT NULL,"
              " sequence INTEGER, pseudo_key TEXT NOT NULL, points_per_day INTEGER NOT NULL,"
              " daily_day INTEGER NOT NULL DEFAULT -1, hourly_anchor INTEGER NOT NULL,"
              " saves INTEGER NOT NULL DEFAULT 2, created INTEGER NOT NULL DEFAULT 0,"
              " version INTEGER NOT NULL DEFAULT 0);"
              "CREATE INDEX IF NOT EXISTS records_by_pseudo ON records(pseudo_key);"
              "CREATE TABLE IF NOT EXISTS record_versions (last INTEGER NOT NULL);"
              "INSERT INTO record_versions (last) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM record_versions)")) {
    return Fail(db);
  }
  sqlite3_stmt* version = NULL;
  sqlite3_stmt* upsert = NULL;
  if (sqlite3_prepare_v2(db, "UPDATE record_versions SET last = last + 1 RETURNING last", -1, &version, NULL) ||
      sqlite3_prepare_v2(db,
                         "INSERT INTO records"
                         " (device, document, sequence, pseudo_key, points_per_day, hourly_anchor, saves, created, version)"
                         " VALUES (?1, ?2, ?3, '', 4, 0, 1, 0, ?4)"
                         " ON CONFLICT (device) DO UPDATE SET document = excluded.document,"
                         " sequence = coalesce(excluded.sequence, records.sequence), pseudo_key = excluded.pseudo_key,"
                         " points_per_day = excluded.points_per_day, saves = records.saves + 1, version = excluded.version"
                         " WHERE excluded.sequence IS NULL OR records.sequence IS NULL OR excluded.sequence > records.sequence",
                         -1, &upsert, NULL)) {
    return Fail(db);
  }
  long count = 0;
  const double start = Now();
  double elapsed = 0;
  while ((elapsed = Now() - start) < seconds) {
    if (Run(db, "BEGIN IMMEDIATE")) return Fail(db);
    for (int i = 0; i < batch; ++i, ++count) {
      const struct DeviceRecord* next = &records[count % devices];
      if (Run(db, "SAVEPOINT operation")) return Fail(db);
      if (sqlite3_step(version) != SQLITE_ROW) return Fail(db);
      const sqlite3_int64 stamp = sqlite3_column_int64(version, 0);
      sqlite3_reset(version);
      sqlite3_bind_text(upsert, 1, next->Device, -1, SQLITE_STATIC);
      if (packed) {
        sqlite3_bind_blob(upsert, 2, next->Frame, next->FrameSize, SQLITE_STATIC);
      } else {
        sqlite3_bind_text(upsert, 2, next->Text, next->TextSize, SQLITE_STATIC);
      }
      sqlite3_bind_int64(upsert, 3, stamp);  /* the save number: grows with every upsert, across runs */
      sqlite3_bind_int64(upsert, 4, stamp);
      if (sqlite3_step(upsert) != SQLITE_DONE) return Fail(db);
      sqlite3_reset(upsert);
      if (sqlite3_changes(db) != 1) {
        fprintf(stderr, "storage_ceiling: an upsert of %s changed no row\n", next->Device);
        return 1;
      }
      if (Run(db, "RELEASE operation")) return Fail(db);
    }
    if (Run(db, "COMMIT")) return Fail(db);
  }
  printf("ceiling: %.0f upserts/s\n", count / elapsed);
  sqlite3_finalize(version);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  return 0;
}
