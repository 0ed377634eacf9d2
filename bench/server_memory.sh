#!/usr/bin/env bash
# Memory of tierlands-server through load and after it, on loopback: two floods, each of changed 40 KB saves
# then record GETs over 1,000 devices from 6,000 connections at once (BENCH_SECONDS each), and an idle pause
# after each (BENCH_IDLE seconds). The resident size (VmRSS of /proc/PID/status) is read at start, at the
# end of each flood's saves and after each pause, and its peak (VmHWM) at the end; the changed saves and
# GETs a second of each flood are printed beside them. The peak is mostly the requests in flight (6,000 of
# 40 KB, read, parsed and answered at once) and has no goal. Fails on any non-2xx answer and on a missed goal:
#   resident after each idle pause <= 128 MiB
# Settings: BENCH_SECONDS (default 8), BENCH_IDLE (default 5), BENCH_CONNECTIONS (default 6000),
# TIERLANDS_SERVER_BIN (the server executable; default build-bench/bin, then build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
helpers=$root/bench/server

seconds=${BENCH_SECONDS:-8}
idle_seconds=${BENCH_IDLE:-5}
devices=1000
connections=${BENCH_CONNECTIONS:-6000}
idle_goal_mib=128

bench=server_memory
. "$helpers/servers.sh"
require_tools "wrk curl util-linux" wrk curl taskset
open_scratch

"$helpers/make_record.sh" > "$work/record.json"
start_server sqlite
key=$(cat "$work/data/api-key")
bind_devices "http://127.0.0.1:$port" "$work/devices.txt"
echo "$bench: $devices devices, $connections connections, ${seconds}s floods, ${idle_seconds}s pauses, server on cpus $server_cpus, wrk on $load_cpus"

failed=0
mib() { awk -v field="$1:" '$1 == field { printf "%.0f", $2 / 1024 }' "/proc/$server_pid/status"; }
flood() {  # NAME MODE BASE: one wrk run of load.lua; sets $rate (requests a second)
  local out=$work/$1.txt
  taskset -c "$load_cpus" wrk -t "$load_threads" -c "$connections" -d "${seconds}s" -s "$helpers/load.lua" \
    "http://127.0.0.1:$port" -- "$2" "$work/record.json" "$work/devices.txt" "$3" "$load_threads" "$key" \
    > "$out" 2>&1 || true
  local bad
  rate=$(sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p' "$out")
  bad=$(sed -n 's/^ *Non-2xx or 3xx responses: *\([0-9]*\).*/\1/p' "$out")
  [ -n "$rate" ] || { echo "$bench: wrk failed in $1:" >&2; cat "$out" >&2; failed=1; rate=0; }
  [ -z "$bad" ] || { echo "$bench: $1 got $bad non-2xx answers" >&2; failed=1; }
  rate=$(printf '%.0f' "$rate")
}

printf '%-34s %6s MiB\n' "resident at start" "$(mib VmRSS)"
for round in 1 2; do
  flood "changed-$round" changed $(( round * 100000000 ))
  printf '%-34s %6s MiB   changed saves %7s /s\n' "resident after flood $round's saves" "$(mib VmRSS)" "$rate"
  flood "get-$round" get 0
  sleep "$idle_seconds"
  resident=$(mib VmRSS)
  verdict=ok
  [ "$resident" -le "$idle_goal_mib" ] || { verdict="MISSED (goal <= $idle_goal_mib MiB)"; failed=1; }
  printf '%-34s %6s MiB   record GETs   %7s /s   %s\n' "resident ${idle_seconds}s after flood $round" "$resident" \
    "$rate" "$verdict"
done
printf '%-34s %6s MiB   (requests in flight; no goal)\n' "peak resident" "$(mib VmHWM)"
exit $failed
