/* The PostgreSQL ceiling for the save benchmark: what the server's writer could reach with nothing else to
 * do. The server's table and upsert (a version from the same sequence, the save-number check), on LANES
 * connections (each device always on the same one) in batches: BATCH upserts sent in one pipeline, one
 * transaction, one commit, one log flush, with the cluster's settings (synchronous commit). FORM is "packed"
 * (each device's zstd frame, made before the loop, in the packed column, as the server stores it: the fair
 * ceiling, with the writer's 2 lanes and the 32 saves a batch that 64 connections give each lane) or "text"
 * (the record as sent, in the document column; with 1 lane and BATCH 1 the bare loop the benchmark used to
 * compare with). Save numbers start above BASE, so every repetition writes afresh: each upsert must change
 * its row, or the loop fails. Give it a database of its own: it makes the server's table there.
 * Usage: postgres_ceiling URL RECORD DEVICES SECONDS BASE packed|text LANES BATCH
 * Prints "ceiling: N upserts/s". */
#include <libpq-fe.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "record_fill.h"

struct Lane {
  const char* Url;
  const struct DeviceRecord* Records;
  int Packed;
  int Devices;
  int Index;
  int Lanes;
  int Batch;
  long Base;
  double Seconds;
  long Count;  /* upserts committed */
  int Failed;
};

static const char Upsert[] =
    "INSERT INTO records"
    " (device, document, packed, sequence, pseudo_key, points_per_day, hourly_anchor, saves, created, version)"
    " VALUES ($1, $2, $3, $4, '', 4, 0, 1, 0, nextval('record_versions'))"
    " ON CONFLICT (device) DO UPDATE SET document = excluded.document, packed = excluded.packed,"
    " sequence = coalesce(excluded.sequence, records.sequence), pseudo_key = excluded.pseudo_key,"
    " points_per_day = excluded.points_per_day, saves = records.saves + 1, version = excluded.version"
    " WHERE excluded.sequence IS NULL OR records.sequence IS NULL OR excluded.sequence > records.sequence"
    " RETURNING version";

static int Fail(struct Lane* lane, PGconn* db, PGresult* result, const char* what) {
  fprintf(stderr, "postgres_ceiling: lane %d: %s: %s", lane->Index, what,
          result ? PQresultErrorMessage(result) : PQerrorMessage(db));
  if (result) PQclear(result);
  lane->Failed = 1;
  return 1;
}

/* Reads one result of the pipeline, expecting `status`; for an upsert, its one row. */
static int Expect(struct Lane* lane, PGconn* db, ExecStatusType status, int rows, const char* what) {
  PGresult* result = PQgetResult(db);
  if (!result || PQresultStatus(result) != status) return Fail(lane, db, result, what);
  if (rows >= 0 && PQntuples(result) != rows) {
    fprintf(stderr, "postgres_ceiling: lane %d: an upsert changed no row (a stale save number)\n", lane->Index);
    lane->Failed = 1;
    PQclear(result);
    return 1;
  }
  PQclear(result);
  result = PQgetResult(db);  /* the NULL that ends each query's results */
  if (result) return Fail(lane, db, result, "an extra result");
  return 0;
}

static void* RunLane(void* argument) {
  struct Lane* lane = argument;
  PGconn* db = PQconnectdb(lane->Url);
  if (PQstatus(db) != CONNECTION_OK) {
    Fail(lane, db, NULL, "connect");
    return NULL;
  }
  PGresult* result = PQprepare(db, "upsert", Upsert, 4, NULL);
  if (PQresultStatus(result) != PGRES_COMMAND_OK) {
    Fail(lane, db, result, "prepare");
    return NULL;
  }
  PQclear(result);
  if (!PQenterPipelineMode(db)) {
    Fail(lane, db, NULL, "pipeline mode");
    return NULL;
  }
  const int formats[4] = {0, 0, 1, 0};
  char sequence[24];
  long next = 0;  /* this lane's devices are lane->Index, + Lanes, ... */
  const double start = Now();
  while (Now() - start < lane->Seconds) {
    PQsendQueryParams(db, "BEGIN", 0, NULL, NULL, NULL, NULL, 0);
    for (int i = 0; i < lane->Batch; ++i, ++next) {
      const long slot = (next * lane->Lanes + lane->Index) % lane->Devices;
      const struct DeviceRecord* record = &lane->Records[slot];
      snprintf(sequence, sizeof sequence, "%ld", lane->Base + next + 1);
      const char* values[4] = {record->Device, lane->Packed ? NULL : record->Text,
                               lane->Packed ? record->Frame : NULL, sequence};
      const int lengths[4] = {0, 0, lane->Packed ? record->FrameSize : 0, 0};
      PQsendQueryPrepared(db, "upsert", 4, values, lengths, formats, 0);
    }
    PQsendQueryParams(db, "COMMIT", 0, NULL, NULL, NULL, NULL, 0);
    if (!PQpipelineSync(db)) {
      Fail(lane, db, NULL, "sync");
      return NULL;
    }
    if (Expect(lane, db, PGRES_COMMAND_OK, -1, "begin")) return NULL;
    for (int i = 0; i < lane->Batch; ++i) {
      if (Expect(lane, db, PGRES_TUPLES_OK, 1, "upsert")) return NULL;
    }
    if (Expect(lane, db, PGRES_COMMAND_OK, -1, "commit")) return NULL;
    result = PQgetResult(db);
    if (!result || PQresultStatus(result) != PGRES_PIPELINE_SYNC) {
      Fail(lane, db, result, "sync result");
      return NULL;
    }
    PQclear(result);
    lane->Count += lane->Batch;
  }
  PQfinish(db);
  return NULL;
}

int main(int argc, char** argv) {
  if (argc != 9 || (strcmp(argv[6], "packed") != 0 && strcmp(argv[6], "text") != 0)) {
    fprintf(stderr, "usage: postgres_ceiling URL RECORD DEVICES SECONDS BASE packed|text LANES BATCH\n");
    return 2;
  }
  long size = 0;
  char* record = ReadFile(argv[2], &size);
  if (!record) {
    fprintf(stderr, "postgres_ceiling: cannot read %s\n", argv[2]);
    return 1;
  }
  const int devices = atoi(argv[3]);
  const int lanes = atoi(argv[7]);
  const int batch = atoi(argv[8]);
  struct DeviceRecord* records = MakeRecords(record, size, devices);
  if (!records || lanes < 1 || lanes > 16 || batch < 1) return 1;

  /* The server's table, in a database of the ceiling's own. */
  PGconn* db = PQconnectdb(argv[1]);
  if (PQstatus(db) != CONNECTION_OK) {
    fprintf(stderr, "postgres_ceiling: connect: %s", PQerrorMessage(db));
    return 1;
  }
  PGresult* result = PQexec(db,
                            "SET client_min_messages TO warning;"
                            "CREATE TABLE IF NOT EXISTS records (device TEXT PRIMARY KEY, document TEXT,"
                            " sequence BIGINT, pseudo_key TEXT NOT NULL, points_per_day INTEGER NOT NULL,"
                            " daily_day BIGINT NOT NULL DEFAULT -1, hourly_anchor BIGINT NOT NULL,"
                            " packed BYTEA, saves INTEGER NOT NULL DEFAULT 2,"
                            " created BIGINT NOT NULL DEFAULT 0, version BIGINT NOT NULL DEFAULT 0)"
                            " WITH (fillfactor = 50);"
                            "ALTER TABLE records ALTER COLUMN packed SET STORAGE MAIN;"
                            "CREATE INDEX IF NOT EXISTS records_by_pseudo ON records (pseudo_key);"
                            "CREATE SEQUENCE IF NOT EXISTS record_versions");
  if (PQresultStatus(result) != PGRES_COMMAND_OK) {
    fprintf(stderr, "postgres_ceiling: schema: %s", PQresultErrorMessage(result));
    return 1;
  }
  PQclear(result);
  PQfinish(db);

  struct Lane lane[16];
  pthread_t threads[16];
  for (int i = 0; i < lanes; ++i) {
    lane[i] = (struct Lane){argv[1], records, strcmp(argv[6], "packed") == 0, devices, i, lanes, batch,
                            atol(argv[5]), atof(argv[4]), 0, 0};
    pthread_create(&threads[i], NULL, RunLane, &lane[i]);
  }
  long count = 0;
  int failed = 0;
  for (int i = 0; i < lanes; ++i) {
    pthread_join(threads[i], NULL);
    count += lane[i].Count;
    failed |= lane[i].Failed;
  }
  if (failed) return 1;
  printf("ceiling: %.0f upserts/s\n", count / atof(argv[4]));
  return 0;
}
