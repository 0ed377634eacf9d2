#!/usr/bin/env bash
# Changed saves during a flood of sign-ins, on loopback: passphrase hashing runs on threads of its own with a
# short queue, so a burst of sign-ins (each an Argon2id hash of 64 MiB) must leave the players' saves alone.
#   (a) changed 40 KB saves over 200 devices at 16 connections, alone: the reference;
#   (b) the same saves while 300 connections sign in for addresses nobody has, each from a client of its own
#       (X-Forwarded-For from the loopback proxy the server trusts), each again 100 ms after its last answer:
#       enough to keep every hashing thread busy and the queue overflowing (see sign_in_flood.lua).
# Goal: the p99 of (b) under 50 ms, printed beside (a); fails as well on any save not answered 2xx, on a
# sign-in answered other than 401 (worked out) or 429 (asked to come back), on a 429 without Retry-After,
# and when no sign-in met a full queue (the flood was too small to show anything).
# Settings: BENCH_SECONDS (length of each measured run, default 8), TIERLANDS_SERVER_BIN (the server
# executable; default build-bench/bin, then build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
helpers=$root/bench/server

seconds=${BENCH_SECONDS:-8}
devices=200
connections=16
flooders=300
goal_ms=50

bench=sign_in_flood
. "$helpers/servers.sh"
require_tools "wrk curl util-linux" wrk curl taskset
open_scratch

# The server trusts the loopback address as its proxy, so each flooder counts as a client of its own.
start_server server --trusted-proxy 127.0.0.1
url=http://127.0.0.1:$port
key=$(cat "$work/data/api-key")

"$helpers/make_record.sh" > "$work/record.json"
bind_devices "$url" "$work/devices.txt"
echo "sign_in_flood: $(wc -c < "$work/record.json")-byte records, $devices devices, ${seconds}s runs, server on cpus $server_cpus, wrk on $load_cpus"

failed=0
# saves NAME BASE: changed saves for $seconds; prints and keeps "p99 ms" in $work/NAME.p99.
saves() {
  taskset -c "$load_cpus" wrk -t 2 -c "$connections" -d "${seconds}s" --latency -s "$helpers/load.lua" "$url" -- \
    changed "$work/record.json" "$work/devices.txt" "$2" 2 "$key" > "$work/$1.txt" 2>&1 || true
  local rps p99 bad
  rps=$(sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p' "$work/$1.txt")
  p99=$(awk '$1 == "99%" { v = $2; if (v ~ /us$/) { sub(/us$/, "", v); v /= 1000 } else if (v ~ /ms$/) { sub(/ms$/, "", v) } else if (v ~ /s$/) { sub(/s$/, "", v); v *= 1000 } printf "%.2f", v }' "$work/$1.txt")
  bad=$(sed -n 's/^ *Non-2xx or 3xx responses: *\([0-9]*\).*/\1/p' "$work/$1.txt")
  if [ -z "$rps" ]; then echo "sign_in_flood: wrk failed in $1:" >&2; cat "$work/$1.txt" >&2; failed=1; rps=0; p99=0; fi
  if [ -n "$bad" ]; then echo "sign_in_flood: $1 got $bad saves not answered 2xx" >&2; failed=1; fi
  printf '  %-28s %8.0f saves/s   p99 %7.2f ms\n' "$1" "$rps" "$p99"
  echo "$p99" > "$work/$1.p99"
}

saves alone 100000000
taskset -c "$load_cpus" wrk -t 4 -c "$flooders" -d "$(( seconds + 2 ))s" -s "$helpers/sign_in_flood.lua" "$url" -- "$key" \
  > "$work/flood.txt" 2>&1 &
flood=$!
pids+=($flood)
sleep 1  # the flood fills the hashing queue first
saves during-sign-in-flood 200000000
wait "$flood" || true
flood_line=$(grep '^flood:' "$work/flood.txt" || true)
flood_rps=$(sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p' "$work/flood.txt")
echo "  sign-ins                     ${flood_rps:-0} answered/s; ${flood_line#flood: }"
read -r hashed busy untold other < <(echo "$flood_line" | awk '{ print $2, $4, $6, $10 }')
if [ -z "$flood_line" ]; then echo "sign_in_flood: the flood gave no counts:" >&2; cat "$work/flood.txt" >&2; failed=1
else
  [ "${other:-1}" -eq 0 ] || { echo "sign_in_flood: $other sign-ins answered neither 401 nor 429" >&2; failed=1; }
  [ "${untold:-1}" -eq 0 ] || { echo "sign_in_flood: $untold sign-ins got 429 without Retry-After" >&2; failed=1; }
  [ "${busy:-0}" -gt 0 ] || { echo "sign_in_flood: no sign-in met a full hashing queue: the flood showed nothing" >&2; failed=1; }
  [ "${hashed:-0}" -gt 0 ] || { echo "sign_in_flood: no sign-in was worked out during the flood" >&2; failed=1; }
fi

alone=$(cat "$work/alone.p99")
during=$(cat "$work/during-sign-in-flood.p99")
verdict=ok
awk -v p="$during" -v g="$goal_ms" 'BEGIN { exit !(p < g) }' || { verdict="MISSED (goal < $goal_ms ms)"; failed=1; }
printf 'changed saves p99 during a sign-in flood: %.2f ms (alone %.2f ms; goal < %d ms)  %s\n' "$during" "$alone" "$goal_ms" "$verdict"
exit $failed
