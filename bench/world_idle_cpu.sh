#!/usr/bin/env bash
# The client idle on the world screen, in a real window on a virtual X display (Xvfb): the client starts
# against a local server as ./tierlands play starts it, is left alone for a while (the arrows breathe after
# the first placement of the token, then rest), then its CPU time (utime + stime from /proc/PID/stat) is read
# over BENCH_SECONDS (default 20). Fails when it passes 3 % of one core.
# Settings: TIERLANDS_BIN (the executables; default build-bench/bin, then build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${BENCH_SECONDS:-20}
budget=3

bin=${TIERLANDS_BIN:-}
for candidate in "$root/build-bench/bin" "$root/build/bin"; do
  [ -z "$bin" ] && [ -x "$candidate/tierlands" ] && [ -x "$candidate/tierlands-server" ] && bin=$candidate
done
[ -n "$bin" ] || { echo "world_idle_cpu: no tierlands built (run ./tierlands bench)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "world_idle_cpu: Xvfb is missing (Debian package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 800x1400x24 >"$work/xvfb.log" 2>&1 &
pids+=($!)
"$bin/tierlands-server" --listen 127.0.0.1:0 --data-dir "$work/server" --access-log off >"$work/server.log" 2>&1 &
pids+=($!)
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^tierlands-server: listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$work/server.log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "world_idle_cpu: the server did not start" >&2; exit 1; }

DISPLAY=$display "$bin/tierlands" --server "http://127.0.0.1:$port/api/" --api-key-file "$work/server/api-key" \
  --data-dir "$work/client" --device-id world-idle-bench >"$work/client.log" 2>&1 &
client=$!
pids=("$client" "${pids[@]}")
sleep 8  # start-up, the first frames and the arrows' breathing

ticks() { awk '{print $14 + $15}' "/proc/$client/stat"; }
start_ticks=$(ticks)
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(ticks)
end_time=$(date +%s.%N)
python3 - "$start_ticks" "$end_ticks" "$start_time" "$end_time" "$(getconf CLK_TCK)" "$budget" <<'PY'
import sys
t0, t1, s0, s1, hz, budget = (float(v) for v in sys.argv[1:])
share = 100 * (t1 - t0) / hz / (s1 - s0)
print(f"client idle on the world screen: {share:.2f} % of one core over {s1 - s0:.0f} s (budget {budget:.0f} %)")
sys.exit(0 if share < budget else 1)
PY
