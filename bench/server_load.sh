#!/usr/bin/env bash
# Load benchmark of tierlands-server on loopback, against its references, in one bounded run.
#   (a) saves of changed 40 KB records over 1,000 devices at 64 connections, beside a bare C loop of SQLite
#       upserts of the same bytes with the same settings (the storage ceiling);
#   (b) saves whose body equals the stored record (skipped writes) and record GETs, beside nginx answering a
#       40 KB POST and a 40 KB GET;
#   (c) the changed-save figure again with 5,000 more idle keep-alive connections open;
#   (d) the p99 latency of each server phase.
# Reference and subject alternate, three repetitions; the figures are the medians. Half the cores go to the
# server (and to the references), half to wrk. Fails on any non-2xx answer, on a record that reads back
# different from what was posted, and on a missed goal:
#   (a) >= 1.0 x ceiling   (b) >= 0.3 x nginx   (c) >= 0.9 x (a)   p99 < 20 ms at 64 connections.
# Settings: BENCH_SECONDS (length of each measured run, default 8), TIERLANDS_SERVER_BIN (the server
# executable; default build-bench/bin, then build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
helpers=$root/bench/server

seconds=${BENCH_SECONDS:-8}
devices=1000
connections=64
idle=5000
repetitions=3

server_bin=${TIERLANDS_SERVER_BIN:-}
for candidate in "$root/build-bench/bin/tierlands-server" "$root/build/bin/tierlands-server"; do
  [ -z "$server_bin" ] && [ -x "$candidate" ] && server_bin=$candidate
done
[ -n "$server_bin" ] || { echo "server_load: no tierlands-server built (run ./tierlands bench)" >&2; exit 1; }
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
for tool in wrk curl cc taskset "$nginx_bin"; do
  command -v "$tool" >/dev/null || { echo "server_load: $tool is missing (Debian: wrk nginx-light curl gcc util-linux)" >&2; exit 1; }
done

cores=$(nproc)
half=$(( cores / 2 > 0 ? cores / 2 : 1 ))
server_cpus="0-$(( half - 1 ))"
load_cpus="$(( cores > 1 ? half : 0 ))-$(( cores - 1 ))"
load_threads=$(( cores - half > 0 ? cores - half : 1 ))
[ "$load_threads" -gt 8 ] && load_threads=8

work=$(mktemp -d)
chmod 755 "$work"
server_pid=""
nginx_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
ulimit -n "$(ulimit -Hn)"

cc -O2 -o "$work/storage_ceiling" "$helpers/storage_ceiling.c" -lsqlite3
cc -O2 -o "$work/idle_connections" "$helpers/idle_connections.c"
"$helpers/make_record.sh" > "$work/record.json"
sed -e 's/__DEVICE__/bench-device-0000/' -e 's/__COUNTER__/0000000000/' "$work/record.json" > "$work/static.json"
chmod 644 "$work"/*.json
echo "server_load: $(wc -c < "$work/static.json")-byte records, $devices devices, ${seconds}s runs, server on cpus $server_cpus, wrk on $load_cpus"

# The server, on its half of the cores. The save limit is raised to fit (b), where 1,000 devices share
# tens of thousands of saves a second, and the first-contact limits to bind 1,000 devices from one address;
# every other setting is the default.
taskset -c "$server_cpus" "$server_bin" --listen 127.0.0.1:0 --data-dir "$work/data" --threads "$half" \
  --access-log off --save-rate 1000 --new-devices-per-address 100000 --new-devices-per-minute 100000 \
  > "$work/server.out" 2> "$work/server.err" &
server_pid=$!
for _ in $(seq 1 100); do grep -q "listening on" "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out")
[ -n "$port" ] || { echo "server_load: the server did not start:" >&2; cat "$work/server.err" >&2; exit 1; }
key=$(cat "$work/data/api-key")
url=http://127.0.0.1:$port

# Bind every device (its first fetch issues its secret), eight at a time.
bind_device() {
  local device
  device=$(printf 'bench-device-%04d' "$1")
  local secret
  secret=$(curl -s -D - -o /dev/null -H "api-key: $2" "$3/api/user/$device" | tr -d '\r' | sed -n 's/^device-secret: //p')
  [ -n "$secret" ] && echo "$device $secret"
}
export -f bind_device
seq 0 $(( devices - 1 )) | xargs -P 8 -I{} bash -c "bind_device {} $key $url" > "$work/devices.txt"
[ "$(wc -l < "$work/devices.txt")" -eq "$devices" ] || { echo "server_load: binding the devices failed" >&2; exit 1; }

# nginx, the HTTP ceiling of this machine: the same cores, a 40 KB POST answered, a 40 KB file served.
for nginx_port in $(shuf -i 20000-60000 -n 20); do
  (exec 3<>"/dev/tcp/127.0.0.1/$nginx_port") 2>/dev/null || break
done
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
nginx_pid=$!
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

server_load() {  # NAME MODE BASE: a server phase driven by load.lua
  run_wrk "$1" "$url" "$helpers/load.lua" "$2" "$work/record.json" "$work/devices.txt" "$3" "$load_threads" "$key"
}

for rep in $(seq 1 $repetitions); do
  echo "repetition $rep"
  base=$(( rep * 100000000 ))
  ceiling=$(taskset -c "$server_cpus" "$work/storage_ceiling" "$work/ceiling.sqlite3" "$work/record.json" "$devices" "$seconds")
  rate=${ceiling//[!0-9]/}
  echo "ceiling $rate 0" >> "$work/results.txt"
  printf '  %-16s %10.0f /s\n' "ceiling" "$rate"
  server_load changed changed "$base"
  run_wrk nginx-post "http://127.0.0.1:$nginx_port/post" "$work/post.lua"
  server_load unchanged unchanged 0
  run_wrk nginx-get "http://127.0.0.1:$nginx_port/get"
  server_load get get 0
  coproc IDLE { exec "$work/idle_connections" "$port" "$idle" $(( seconds * 4 + 60 )); }
  read -r line <&"${IDLE[0]}" || line=""
  [ "$line" = "idle: $idle open" ] || { echo "server_load: could not open $idle idle connections" >&2; failed=1; }
  server_load changed-idle changed $(( base + 50000000 ))
  exec {IDLE[1]}>&-
  read -r line <&"${IDLE[0]}" || line=""
  wait "$IDLE_PID" || { echo "server_load: the server dropped idle connections ($line)" >&2; failed=1; }
done

# Every record must read back as one of the versions posted; a last save of each must read back exactly.
verify=$(taskset -c "$load_cpus" wrk -t 1 -c 1 -d 20s -s "$helpers/verify.lua" "$url" -- "$work/record.json" \
  "$work/devices.txt" "$key" 999999999999 2>&1 | grep '^verify:' || true)
echo "$verify"
[ "$verify" = "verify: $devices records, 0 mismatches" ] || { echo "server_load: records read back wrong" >&2; failed=1; }

median() { awk -v n="$1" '$1 == n { print $2 }' "$work/results.txt" | sort -g | sed -n 2p; }
median_p99() { awk -v n="$1" '$1 == n { print $3 }' "$work/results.txt" | sort -g | sed -n 2p; }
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
report "(a) changed saves / storage ceiling" changed ceiling 1.0
report "(b) unchanged saves / nginx 40 KB POST" unchanged nginx-post 0.3
report "(b) record GETs / nginx 40 KB GET" get nginx-get 0.3
report "(c) changed saves with $idle idle / (a)" changed-idle changed 0.9
for phase in changed unchanged get changed-idle; do
  p99=$(median_p99 "$phase")
  verdict=ok
  awk -v p="$p99" 'BEGIN { exit !(p < 20) }' || { verdict="MISSED (goal < 20 ms)"; failed=1; }
  printf '(d) p99 %-36s %8.2f ms  %s\n' "$phase" "$p99" "$verdict"
done
exit $failed
