/* The PostgreSQL ceiling for the save benchmark: a bare loop of the server's own upsert of the same records
 * the load posts, on one libpq connection, one prepared statement, each upsert its own transaction, with the
 * cluster's settings (synchronous commit). Usage: postgres_ceiling URL RECORD DEVICES SECONDS
 * Prints "ceiling: N upserts/s". */
#include <libpq-fe.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "record_fill.h"

/* A null result means the error belongs to the connection, as after a failed connect. libpq ends
   its messages with a line break, so the format adds none. The 1 returned becomes main's exit
   code. */
static int Fail(PGconn* db, PGresult* result, const char* what) {
  fprintf(stderr, "postgres_ceiling: %s: %s", what, result ? PQresultErrorMessage(result) : PQerrorMessage(db));
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: postgres_ceiling URL RECORD DEVICES SECONDS\n");
    return 2;
  }
  long size = 0;
  char* record = ReadFile(argv[2], &size);
  if (!record) {
    fprintf(stderr, "postgres_ceiling: cannot read %s\n", argv[2]);
    return 1;
  }
  const int devices = atoi(argv[3]);
  const double seconds = atof(argv[4]);
  PGconn* db = PQconnectdb(argv[1]);
  if (PQstatus(db) != CONNECTION_OK) return Fail(db, NULL, "connect");
  /* PQexec gives back the result of the last statement, or of the one that failed, since a failure
     stops the rest; one check therefore covers the whole text. The raised message level silences
     the notices IF NOT EXISTS gives when the table is already there. */
  PGresult* result = PQexec(db,
                            "SET client_min_messages TO warning;"
                            "CREATE TABLE IF NOT EXISTS ceiling_records (device TEXT PRIMARY KEY, document TEXT NOT NULL,"
                            " sequence BIGINT, pseudo_key TEXT NOT NULL, points_per_day INTEGER NOT NULL,"
                            " daily_day BIGINT NOT NULL DEFAULT -1, hourly_anchor BIGINT NOT NULL);"
                            "CREATE INDEX IF NOT EXISTS ceiling_by_pseudo ON ceiling_records (pseudo_key)");
  if (PQresultStatus(result) != PGRES_COMMAND_OK) return Fail(db, result, "schema");
  PQclear(result);
  /* An existing row is replaced only by a higher sequence, or when either sequence is null;
     coalesce then keeps the stored one if the new one is null. The server infers the types of the
     three parameters from their columns. */
  result = PQprepare(db, "upsert",
                     "INSERT INTO ceiling_records (device, document, sequence, pseudo_key, points_per_day, hourly_anchor)"
                     " VALUES ($1, $2, $3, '', 4, 0)"
                     " ON CONFLICT (device) DO UPDATE SET document = excluded.document,"
                     " sequence = coalesce(excluded.sequence, ceiling_records.sequence),"
                     " pseudo_key = excluded.pseudo_key, points_per_day = excluded.points_per_day"
                     " WHERE excluded.sequence IS NULL OR ceiling_records.sequence IS NULL"
                     " OR excluded.sequence > ceiling_records.sequence",
                     3, NULL);
  if (PQresultStatus(result) != PGRES_COMMAND_OK) return Fail(db, result, "prepare");
  PQclear(result);
  /* A device placeholder grows from 10 to 17 characters with a four-digit number, and a counter
     shrinks from 11 to 10. The 64 extra bytes hold nine such growths (63) and the closing zero. */
  char* text = malloc(size + 64);
  char device[32];
  char sequence[24];
  long count = 0;
  const double start = Now();
  double elapsed = 0;
  /* The clock is read again after the last upsert, so the rate divides by the time really spent,
     not by the SECONDS asked for. */
  while ((elapsed = Now() - start) < seconds) {
    /* With 100 devices, passes 0 to 99 use new names and pass 100 returns to bench-device-0000
       with sequence 101, which takes the conflict path. */
    snprintf(device, sizeof device, "bench-device-%04ld", count % devices);
    snprintf(sequence, sizeof sequence, "%ld", count + 1);
    Fill(text, record, device, count + 1);
    const char* values[3] = {device, text, sequence};
    result = PQexecPrepared(db, "upsert", 3, values, NULL, NULL, 0);
    if (PQresultStatus(result) != PGRES_COMMAND_OK) return Fail(db, result, "upsert");
    PQclear(result);
    ++count;
  }
  printf("ceiling: %.0f upserts/s\n", count / elapsed);
  PQfinish(db);
  return 0;
}
