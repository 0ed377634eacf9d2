#!/usr/bin/env bash
# Load benchmark of tierlands-server on loopback, against its references, in one bounded run.
#   (a) saves of changed 40 KB records over 1,000 devices at 64 connections, beside the SQLite ceiling: a C
#       loop of the server's upsert of the same packed bytes, 64 a transaction, with the server's settings;
#   (b) saves whose body equals the stored record (no record written: the database's word that the row is
#       still at the version compared) and record GETs, beside nginx answering a 40 KB POST and a 40 KB GET;
#   (c) the changed-save figure again with 5,000 more idle keep-alive connections open;
#   (d) the p99 latency of each server phase;
#   (e) the same changed saves on PostgreSQL (a throw-away cluster this script starts as an unprivileged
#       user, synchronous commit as shipped), beside its ceiling: the server's upsert of the packed bytes,
#       pipelined on the writer's 2 connections, 32 a commit (what 64 connections give each), fresh save
#       numbers every repetition and every row checked changed;
#   (f) unchanged saves and record GETs on PostgreSQL, beside nginx as in (b);
#   (g) changed saves through the deploy/ nginx balancer to two servers on that one database, each on cores
#       of its own and the database on others, beside the same balancer in front of one of them.
# Reference and subject alternate, three repetitions; the figures are the medians. Half the cores go to the
# servers and the databases (and to the references), half to wrk and the balancer; in (g) each server takes
# a third of that half and the database the rest. Fails on any non-2xx answer, on a record that reads back
# different from what was posted, and on a missed goal:
#   (a), (e) >= 0.5 x ceiling   unchanged saves >= 0.7 x nginx POST   GETs >= 0.8 x nginx GET
#   (c) >= 0.9 x (a)   (g) >= 1.8 x one server   p99 of changed saves <= 5 ms at 64 connections.
# The loops the benchmark used to compare with (text, one upsert a commit, one connection) run once, as
# context. server/README.md turns the figures into capacity.
# Settings: BENCH_SECONDS (length of each measured run, default 8), BENCH_REPETITIONS (default 3),
# TIERLANDS_SERVER_BIN (the server executable; default build-bench/bin, then build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
helpers=$root/bench/server

seconds=${BENCH_SECONDS:-8}
devices=1000
connections=64
idle=5000
repetitions=${BENCH_REPETITIONS:-3}

bench=server_load
. "$helpers/servers.sh"
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
require_tools "wrk nginx-light curl gcc util-linux" wrk curl cc taskset "$nginx_bin"
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$pg_bin/initdb" ] || { echo "server_load: PostgreSQL is missing (Debian: postgresql)" >&2; exit 1; }

# (g): each server on a third of the servers' cores, the database on what is left of them.
pair=$(( half / 3 > 0 ? half / 3 : 1 ))
pair_a_cpus="0-$(( pair - 1 ))"
pair_b_cpus="$(( half > pair ? pair : 0 ))-$(( half > pair ? 2 * pair - 1 : 0 ))"
pair_db_cpus="$(( half > 2 * pair ? 2 * pair : 0 ))-$(( half - 1 ))"

open_scratch
chmod 755 "$work"
pg_started=""
# initdb and postgres refuse root: as root the cluster is the user nobody's.
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
undo_more() {
  if [ -n "$pg_started" ]; then as_pg "$pg_bin/pg_ctl" -D "$work/pg/data" -m immediate -w stop >/dev/null 2>&1; fi
}

cc -O2 -o "$work/storage_ceiling" "$helpers/storage_ceiling.c" -lsqlite3 -lzstd
cc -O2 -I"$(pg_config --includedir 2>/dev/null || echo /usr/include/postgresql)" -o "$work/postgres_ceiling" \
  "$helpers/postgres_ceiling.c" -lpq -lzstd -lpthread
cc -O2 -o "$work/idle_connections" "$helpers/idle_connections.c"
"$helpers/make_record.sh" > "$work/record.json"
sed -e 's/__DEVICE__/bench-device-0000/' -e 's/__COUNTER__/0000000000/' "$work/record.json" > "$work/static.json"
chmod 644 "$work"/*.json
echo "server_load: $(wc -c < "$work/static.json")-byte records, $devices devices, ${seconds}s runs, server on cpus $server_cpus, wrk on $load_cpus"

# A port below the range the system hands out to outgoing connections, so none takes it before we bind it.
free_port() {
  local candidate
  for candidate in $(shuf -i 20000-32000 -n 20); do
    (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null || { echo "$candidate"; return; }
  done
}

start_server sqlite
key=$(cat "$work/data/api-key")
url=http://127.0.0.1:$port
sqlite_port=$port
bind_devices "$url" "$work/devices.txt"

# The PostgreSQL cluster, on the servers' cores, with the settings it ships with (fsync and synchronous
# commit on); two servers on its one database, and the deploy/ balancer in front of one and of both.
# No TCP: the cluster trusts whoever reaches its socket, and the socket's folder is its owner's alone.
mkdir -p "$work/pg"
chmod 700 "$work/pg"
[ "$(id -u)" -eq 0 ] && chown nobody "$work/pg"
pg_port=$(free_port)
as_pg "$pg_bin/initdb" -A trust -U tierlands -D "$work/pg/data" > "$work/pg.setup" 2>&1 ||
  { echo "server_load: initdb failed:" >&2; cat "$work/pg.setup" >&2; exit 1; }
as_pg taskset -c "$server_cpus" "$pg_bin/pg_ctl" -D "$work/pg/data" -l "$work/pg/server.log" -w -t 60 \
  -o "-p $pg_port -k $work/pg -c listen_addresses= -c max_connections=400 -c shared_buffers=256MB" \
  start >> "$work/pg.setup" 2>&1 || { echo "server_load: PostgreSQL did not start:" >&2; cat "$work/pg/server.log" >&2; exit 1; }
pg_started=1
pg_url="postgresql:///postgres?host=$work/pg&port=$pg_port&user=tierlands"
"$pg_bin/psql" -qAt -d "$pg_url" -c "CREATE DATABASE ceiling" > /dev/null
ceiling_url="postgresql:///ceiling?host=$work/pg&port=$pg_port&user=tierlands"
start_server postgres --storage "$pg_url"
pg_server_port=$port
cpus=$pair_a_cpus threads=$pair start_server postgres-a --storage "$pg_url"
pair_a_port=$port
cpus=$pair_b_cpus threads=$pair start_server postgres-b --storage "$pg_url"
pair_b_port=$port
bind_devices "http://127.0.0.1:$pg_server_port" "$work/pg-devices.txt"
# pin_database CPUS: the cluster's processes (the postmaster, and every backend it has forked) onto CPUS;
# the backends forked later inherit it.
pin_database() {
  local postmaster
  postmaster=$(head -n 1 "$work/pg/data/postmaster.pid")
  for pid in "$postmaster" $(ps -o pid= --ppid "$postmaster"); do taskset -a -c -p "$1" "$pid" > /dev/null 2>&1 || true; done
}
start_balancer() {  # NAME SERVER_PORT...: sets $port
  local name=$1
  shift
  local upstreams=()
  for server_port in "$@"; do upstreams+=("127.0.0.1:$server_port"); done
  port=$(free_port)
  mkdir -p "$work/$name"
  NGINX_WORKERS=$half "$root/deploy/nginx_config.sh" "127.0.0.1:$port" "$work/$name" "${upstreams[@]}" > "$work/$name/nginx.conf"
  taskset -c "$load_cpus" "$nginx_bin" -p "$work/$name" -c "$work/$name/nginx.conf" -g "daemon off;" 2> "$work/$name.err" &
  pids+=($!)
  for _ in $(seq 1 50); do curl -sf "http://127.0.0.1:$port/healthz" -o /dev/null && break; sleep 0.1; done
  curl -sf "http://127.0.0.1:$port/healthz" -o /dev/null || { echo "server_load: the $name balancer did not start:" >&2; cat "$work/$name.err" >&2; exit 1; }
}
# The log flushes so far: the server's batches and the database's own grouping of commits let many saves
# share one flush.
pg_flushes() {
  "$pg_bin/psql" -qAt -d "$pg_url" -c "SELECT wal_sync FROM pg_stat_wal" 2>/dev/null || echo 0
}
start_balancer balancer-one "$pair_a_port"
one_port=$port
start_balancer balancer-two "$pair_a_port" "$pair_b_port"
two_port=$port

# nginx, the HTTP ceiling of this machine: the same cores, a 40 KB POST answered, a 40 KB file served.
nginx_port=$(free_port)
mkdir -p "$work/nginx"
cat > "$work/nginx/nginx.conf" <<EOF
worker_processes $half;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 16384; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  client_max_body_size 2m;
  client_body_buffer_size 64k;
  keepalive_requests 1000000;
  server {
    listen 127.0.0.1:$nginx_port;
    location = /post { return 200 "{}"; }
    location = /get { default_type application/json; alias $work/static.json; }
  }
}
EOF
taskset -c "$server_cpus" "$nginx_bin" -p "$work/nginx" -c "$work/nginx/nginx.conf" -g "daemon off;" 2> "$work/nginx.err" &
pids+=($!)
for _ in $(seq 1 50); do curl -sf "http://127.0.0.1:$nginx_port/get" -o /dev/null && break; sleep 0.1; done
curl -sf "http://127.0.0.1:$nginx_port/get" -o /dev/null || { echo "server_load: nginx did not start:" >&2; cat "$work/nginx.err" >&2; exit 1; }
head -c 40000 /dev/zero | tr '\0' 'x' > "$work/post.body"
cat > "$work/post.lua" <<EOF
local file = io.open("$work/post.body", "rb")
wrk.method, wrk.body = "POST", file:read("*a")
file:close()
wrk.headers["Content-Type"] = "application/json"
EOF

failed=0
# run_wrk NAME URL [SCRIPT [ARGUMENTS...]]: one measured run; records "NAME rps p99ms" in results.txt.
run_wrk() {
  local name=$1 target=$2
  shift 2
  local script=()
  if [ $# -gt 0 ]; then
    script=(-s "$1")
    shift
  fi
  local out="$work/$name.$rep.txt"
  taskset -c "$load_cpus" wrk -t "$load_threads" -c "$connections" -d "${seconds}s" --latency "${script[@]}" \
    "$target" -- "$@" > "$out" 2>&1 || true
  local rps p99 bad
  rps=$(sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p' "$out")
  p99=$(awk '$1 == "99%" { v = $2; if (v ~ /us$/) { sub(/us$/, "", v); v /= 1000 } else if (v ~ /ms$/) { sub(/ms$/, "", v) } else if (v ~ /s$/) { sub(/s$/, "", v); v *= 1000 } printf "%.2f", v }' "$out")
  bad=$(sed -n 's/^ *Non-2xx or 3xx responses: *\([0-9]*\).*/\1/p' "$out")
  if [ -z "$rps" ]; then
    echo "server_load: wrk failed in $name:" >&2; cat "$out" >&2; failed=1; rps=0; p99=0
  fi
  if [ -n "$bad" ]; then
    echo "server_load: $name got $bad non-2xx answers" >&2; failed=1
  fi
  echo "$name $rps $p99" >> "$work/results.txt"
  printf '  %-16s %10.0f /s   p99 %7.2f ms\n' "$name" "$rps" "$p99"
}

server_load() {  # NAME MODE BASE [PORT DEVICES]: a server phase driven by load.lua
  run_wrk "$1" "http://127.0.0.1:${4:-$sqlite_port}" "$helpers/load.lua" "$2" "$work/record.json" \
    "${5:-$work/devices.txt}" "$3" "$load_threads" "$key"
}
pg_load() {  # NAME MODE BASE [PORT]: a phase on the PostgreSQL database
  server_load "$1" "$2" "$3" "${4:-$pg_server_port}" "$work/pg-devices.txt"
}

# run_ceiling NAME PROGRAM ARGUMENTS...: one run of a ceiling loop on the servers' cores, recorded as NAME.
run_ceiling() {
  local name=$1 out rate
  shift
  out=$(taskset -c "$server_cpus" "$@") || { echo "server_load: the $name loop failed" >&2; failed=1; }
  rate=${out//[!0-9]/}
  echo "$name ${rate:-0} 0" >> "$work/results.txt"
  printf '  %-16s %10.0f /s\n' "$name" "${rate:-0}"
}

# The processor seconds the cluster's processes have used so far (user and system, the postmaster and its
# backends), to tell how busy the database was in a phase.
pg_cpu_seconds() {
  local postmaster ticks
  postmaster=$(head -n 1 "$work/pg/data/postmaster.pid")
  ticks=$(for pid in "$postmaster" $(ps -o pid= --ppid "$postmaster"); do
            awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null
          done | awk '{ s += $1 } END { print s + 0 }')
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz }'
}

echo "the loops compared with before (text, one upsert a commit), as context:"
run_ceiling old-ceiling "$work/storage_ceiling" "$work/old.sqlite3" "$work/record.json" "$devices" "$seconds" text 1
run_ceiling old-pg-ceiling "$work/postgres_ceiling" "$ceiling_url" "$work/record.json" "$devices" "$seconds" 0 text 1 1
for rep in $(seq 1 $repetitions); do
  echo "repetition $rep"
  base=$(( rep * 100000000 ))
  run_ceiling ceiling "$work/storage_ceiling" "$work/ceiling.sqlite3" "$work/record.json" "$devices" "$seconds" packed 64
  server_load changed changed "$base"
  run_wrk nginx-post "http://127.0.0.1:$nginx_port/post" "$work/post.lua"
  server_load unchanged unchanged 0
  run_wrk nginx-get "http://127.0.0.1:$nginx_port/get"
  server_load get get 0
  coproc IDLE { exec "$work/idle_connections" "$sqlite_port" "$idle" $(( seconds * 4 + 60 )); }
  read -r line <&"${IDLE[0]}" || line=""
  [ "$line" = "idle: $idle open" ] || { echo "server_load: could not open $idle idle connections" >&2; failed=1; }
  server_load changed-idle changed $(( base + 50000000 ))
  exec {IDLE[1]}>&-
  read -r line <&"${IDLE[0]}" || line=""
  wait "$IDLE_PID" || { echo "server_load: the server dropped idle connections ($line)" >&2; failed=1; }

  run_ceiling pg-ceiling "$work/postgres_ceiling" "$ceiling_url" "$work/record.json" "$devices" "$seconds" \
    "$base" packed 2 32
  flushes_before=$(pg_flushes)
  pg_load pg-changed changed "$base"
  echo "pg-flushes $(( $(pg_flushes) - flushes_before )) $seconds" >> "$work/results.txt"
  pg_load pg-unchanged unchanged 0
  pg_load pg-get get 0
  pin_database "$pair_db_cpus"
  pg_load pg-one-server changed $(( base + 20000000 )) "$one_port"
  cpu_before=$(pg_cpu_seconds)
  pg_load pg-two-servers changed $(( base + 30000000 )) "$two_port"
  echo "pg-pair-database $(awk -v a="$cpu_before" -v b="$(pg_cpu_seconds)" -v s="$seconds" 'BEGIN { printf "%.2f", (b - a) / s }') 0" >> "$work/results.txt"
  pin_database "$server_cpus"
done

# Every record must read back as one of the versions posted; a last save of each must read back exactly.
verify_records() {  # NAME PORT DEVICES
  local verify
  verify=$(taskset -c "$load_cpus" wrk -t 1 -c 1 -d 20s -s "$helpers/verify.lua" "http://127.0.0.1:$2" -- \
    "$work/record.json" "$3" "$key" 999999999999 2>&1 | grep '^verify:' || true)
  echo "$1 $verify"
  [ "$verify" = "verify: $devices records, 0 mismatches" ] || { echo "server_load: $1 records read back wrong" >&2; failed=1; }
}
verify_records sqlite "$sqlite_port" "$work/devices.txt"
verify_records postgresql "$pair_b_port" "$work/pg-devices.txt"

middle() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
median() { awk -v n="$1" '$1 == n { print $2 }' "$work/results.txt" | middle; }
median_p99() { awk -v n="$1" '$1 == n { print $3 }' "$work/results.txt" | middle; }
report() {  # LABEL SUBJECT REFERENCE GOAL
  local subject reference ratio
  subject=$(median "$2")
  reference=$(median "$3")
  ratio=$(awk -v s="$subject" -v r="$reference" 'BEGIN { printf "%.2f", (r > 0 ? s / r : 0) }')
  local verdict=ok
  awk -v x="$ratio" -v g="$4" 'BEGIN { exit !(x >= g) }' || { verdict="MISSED (goal $4)"; failed=1; }
  printf '%-44s %10.0f /s vs %10.0f /s = %5.2f x  %s\n' "$1" "$subject" "$reference" "$ratio" "$verdict"
}
echo "medians of $repetitions:"
report "(a) changed saves / SQLite ceiling" changed ceiling 0.5
report "(b) unchanged saves / nginx 40 KB POST" unchanged nginx-post 0.7
report "(b) record GETs / nginx 40 KB GET" get nginx-get 0.8
report "(c) changed saves with $idle idle / (a)" changed-idle changed 0.9
report "(e) PostgreSQL changed saves / ceiling" pg-changed pg-ceiling 0.5
awk '$1 == "pg-changed" { saves += $2 } $1 == "pg-flushes" { flushes += $2 / $3 }
     END { if (flushes > 0) printf "(e) PostgreSQL group commit: %.0f changed saves a log flush\n", saves / flushes }' \
  "$work/results.txt"
report "(f) PostgreSQL unchanged saves / nginx POST" pg-unchanged nginx-post 0.7
report "(f) PostgreSQL record GETs / nginx GET" pg-get nginx-get 0.8
report "(g) two servers on own cores / one" pg-two-servers pg-one-server 1.8
echo "(g) the database was busy on $(median pg-pair-database) of its cores ($pair_db_cpus) with two servers"
context() {  # LABEL SUBJECT REFERENCE: a ratio shown without a goal
  awk -v l="$1" -v s="$(median "$2")" -v r="$(median "$3")" \
    'BEGIN { printf "%-44s %10.0f /s vs %10.0f /s = %5.2f x  (context)\n", l, s, r, (r > 0 ? s / r : 0) }'
}
context "    changed saves / old SQLite loop" changed old-ceiling
context "    PostgreSQL changed saves / old libpq loop" pg-changed old-pg-ceiling
# The changed saves' bound holds at 64 connections straight to a server; the other phases are shown.
for phase in changed changed-idle pg-changed unchanged get pg-unchanged pg-get pg-one-server pg-two-servers; do
  p99=$(median_p99 "$phase")
  verdict=""
  case "$phase" in
    changed|changed-idle|pg-changed)
      verdict=ok
      awk -v p="$p99" 'BEGIN { exit !(p <= 5) }' || { verdict="MISSED (goal <= 5 ms)"; failed=1; } ;;
  esac
  printf '(d) p99 %-36s %8.2f ms  %s\n' "$phase" "$p99" "$verdict"
done
exit $failed
