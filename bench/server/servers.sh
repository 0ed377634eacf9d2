# Sourced by the server's load scripts: the server executable, the tools they need, their scratch dir, the
# split of the cores between the server and the load, starting a server and binding its devices. The script
# that sources it sets $bench (its name, for messages), $root and $devices, and calls open_scratch.

server_bin=${TIERLANDS_SERVER_BIN:-}
for candidate in "$root/build-bench/bin/tierlands-server" "$root/build/bin/tierlands-server"; do
  [ -z "$server_bin" ] && [ -x "$candidate" ] && server_bin=$candidate
done
[ -n "$server_bin" ] || { echo "$bench: no tierlands-server built (run ./tierlands bench)" >&2; exit 1; }

# require_tools PACKAGES TOOL...: stops, naming the Debian packages to install, when a tool is missing.
require_tools() {
  local packages=$1
  shift
  for tool; do
    command -v "$tool" >/dev/null || { echo "$bench: $tool is missing (Debian: $packages)" >&2; exit 1; }
  done
}

# open_scratch: the scratch dir $work and the array pids of what the script starts. At exit every process
# in pids is stopped, then the script's own undo_more runs when it defines one, then $work goes.
open_scratch() {
  work=$(mktemp -d)
  pids=()
  trap close_scratch EXIT
  ulimit -n "$(ulimit -Hn)"
}
close_scratch() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  if declare -F undo_more >/dev/null; then undo_more; fi
  rm -rf "$work"
}

# Half the cores for the server (and whatever it is measured against), half for wrk.
cores=$(nproc)
half=$(( cores / 2 > 0 ? cores / 2 : 1 ))
server_cpus="0-$(( half - 1 ))"
load_cpus="$(( cores > 1 ? half : 0 ))-$(( cores - 1 ))"
load_threads=$(( cores - half > 0 ? cores - half : 1 ))
[ "$load_threads" -gt 8 ] && load_threads=8

# start_server NAME [FLAGS...]: a server on its half of the cores (or on $cpus with $threads threads); sets
# $port and $server_pid. The save
# limit is raised so 1,000 devices may share tens of thousands of saves a second, and the first-contact
# limits to bind 1,000 devices from one address; every other setting is the default.
start_server() {
  local name=$1
  shift
  taskset -c "${cpus:-$server_cpus}" "$server_bin" --listen 127.0.0.1:0 --data-dir "$work/data" --threads "${threads:-$half}" \
    --access-log off --save-rate 1000 --new-devices-per-address 100000 --new-devices-per-minute 100000 "$@" \
    > "$work/$name.out" 2> "$work/$name.err" &
  server_pid=$!
  pids+=($!)
  for _ in $(seq 1 100); do grep -q "listening on" "$work/$name.out" 2>/dev/null && break; sleep 0.1; done
  port=$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/$name.out")
  [ -n "$port" ] || { echo "$bench: the $name server did not start:" >&2; cat "$work/$name.err" >&2; exit 1; }
}

# Bind every device (its first fetch issues its secret), eight at a time, into FILE as "device secret" lines.
bind_device() {
  local device
  device=$(printf 'bench-device-%04d' "$1")
  local secret
  secret=$(curl -s -D - -o /dev/null -H "api-key: $2" "$3/api/user/$device" | tr -d '\r' | sed -n 's/^device-secret: //p')
  [ -n "$secret" ] && echo "$device $secret"
}
export -f bind_device
bind_devices() {  # URL FILE; the server's API key in $key
  seq 0 $(( devices - 1 )) | xargs -P 8 -I{} bash -c "bind_device {} $key $1" > "$2"
  [ "$(wc -l < "$2")" -eq "$devices" ] || { echo "$bench: binding the devices failed" >&2; exit 1; }
}
