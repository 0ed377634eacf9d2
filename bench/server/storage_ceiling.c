/* The storage ceiling for the save benchmark: a bare loop of SQLite upserts of the same records the load
 * posts, with the server's settings (WAL, synchronous=NORMAL, one prepared statement, one writer), each
 * upsert its own transaction. Usage: storage_ceiling DB RECORD DEVICES SECONDS
 * Prints "ceiling: N upserts/s". */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>

#include "record_fill.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: storage_ceiling DB RECORD DEVICES SECONDS\n");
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
  sqlite3* db = NULL;
  if (sqlite3_open(argv[1], &db) != SQLITE_OK) return 1;
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE IF NOT EXISTS records (device TEXT PRIMARY KEY NOT NULL, document TEXT NOT NULL,"
               " sequence INTEGER, pseudo_key TEXT NOT NULL, points_per_day INTEGER NOT NULL,"
               " daily_day INTEGER NOT NULL DEFAULT -1, hourly_anchor INTEGER NOT NULL)",
               NULL, NULL, NULL);
  sqlite3_stmt* upsert = NULL;
  if (sqlite3_prepare_v2(db,
                         "INSERT INTO records (device, document, sequence, pseudo_key, points_per_day, hourly_anchor)"
                         " VALUES (?1, ?2, ?3, '', 4, 0) ON CONFLICT (device) DO UPDATE SET"
                         " document = excluded.document, sequence = excluded.sequence",
                         -1, &upsert, NULL) != SQLITE_OK) {
    fprintf(stderr, "storage_ceiling: %s\n", sqlite3_errmsg(db));
    return 1;
  }
  char* text = malloc(size + 64);
  char device[32];
  long count = 0;
  const double start = Now();
  double elapsed = 0;
  while ((elapsed = Now() - start) < seconds) {
    snprintf(device, sizeof device, "bench-device-%04ld", count % devices);
    const int length = Fill(text, record, device, count + 1);
    sqlite3_bind_text(upsert, 1, device, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, text, length, SQLITE_STATIC);
    sqlite3_bind_int64(upsert, 3, count + 1);
    if (sqlite3_step(upsert) != SQLITE_DONE) {
      fprintf(stderr, "storage_ceiling: %s\n", sqlite3_errmsg(db));
      return 1;
    }
    sqlite3_reset(upsert);
    ++count;
  }
  printf("ceiling: %.0f upserts/s\n", count / elapsed);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  return 0;
}
