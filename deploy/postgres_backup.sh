#!/usr/bin/env bash
# Backups of a PostgreSQL store with PostgreSQL's own tools, and the server's keys beside them, in the form
# `tierlands-server backup` gives an SQLite store (a folder per backup):
#   deploy/postgres_backup.sh backup URL DATA_DIR DEST    pg_dump of the database (its custom format: records,
#                                                          device secrets, accounts, the change triggers) into
#                                                          the new folder DEST, with DATA_DIR's api-key and
#                                                          account-key; taken while the servers go on serving
#   deploy/postgres_backup.sh restore URL DATA_DIR SRC    pg_restore of SRC into the database, in one
#                                                          transaction, replacing what it holds, and the keys
#                                                          into DATA_DIR (a key it replaces is kept as
#                                                          KEY.before-restore-TIME); refused while any other
#                                                          session uses the database (a running server holds two)
# URL is any libpq URL; keep a password in ~/.pgpass or PGPASSFILE rather than in it: nothing here prints it.
# A dump is the database at one moment; for a loss window shorter than the dumps' interval, use a base
# backup with log archiving (server/README.md).
set -euo pipefail
umask 077

usage() { echo "usage: $0 backup|restore URL DATA_DIR FOLDER" >&2; exit 2; }
[ $# -eq 4 ] || usage
command=$1 url=$2 data=$3 folder=$4
say() { echo "postgres_backup: $*" >&2; }

case "$command" in
  backup)
    if [ -e "$folder" ] && [ -n "$(ls -A "$folder")" ]; then
      say "$folder exists and is not an empty folder; a backup goes into a new one"
      exit 1
    fi
    mkdir -p "$folder"
    pg_dump --format=custom --no-owner --file="$folder/records.pgdump" --dbname="$url"
    for key in api-key account-key; do
      if [ -f "$data/$key" ]; then cp "$data/$key" "$folder/$key"; fi
    done
    sync "$folder" "$folder"/*
    say "backed up the database and the keys to $folder"
    ;;
  restore)
    [ -f "$folder/records.pgdump" ] || { say "$folder is not a backup to restore: it holds no records.pgdump"; exit 1; }
    pg_restore --list "$folder/records.pgdump" >/dev/null || { say "$folder/records.pgdump is damaged"; exit 1; }
    others=$(psql -X -A -t -q --dbname="$url" -c \
      "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()")
    if [ "$others" != 0 ]; then
      say "$others other sessions use the database (servers still running?); stop every server, then restore"
      exit 1
    fi
    pg_restore --clean --if-exists --no-owner --single-transaction --exit-on-error --dbname="$url" \
      "$folder/records.pgdump"
    stamp=$(date -u +%Y%m%dT%H%M%SZ)
    mkdir -p "$data"
    for key in api-key account-key; do
      [ -f "$folder/$key" ] || continue
      if [ -f "$data/$key" ]; then
        cmp -s "$folder/$key" "$data/$key" && continue
        mv "$data/$key" "$data/$key.before-restore-$stamp"
        say "the replaced $key is kept in $data/$key.before-restore-$stamp"
      fi
      cp "$folder/$key" "$data/$key"
    done
    say "restored $folder into the database and its keys into $data"
    ;;
  *) usage ;;
esac
