#!/usr/bin/env bash
# Starts a stack on loopback: N tierlands-server processes on one PostgreSQL database behind nginx, and
# stops it all on Ctrl-C or SIGTERM. Run by ./tierlands server --stack N, or directly:
#   deploy/stack.sh N [--listen HOST:PORT] [--storage URL] [flags for every server...]
#   --listen   where nginx listens (default 127.0.0.1:8000)
#   --storage  a postgresql:// URL; without it a throw-away cluster is started in the stack's folder (as the
#              user nobody when run as root: PostgreSQL refuses root) and removed at the end
# The servers share one data dir, so one API key: its file is printed. Settings: TIERLANDS_SERVER_BIN (default
# build/bin/tierlands-server), TIERLANDS_STACK_DIR (the stack's folder; default a new temporary one, removed
# at the end).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

count=${1:-}
[[ "$count" =~ ^[1-9][0-9]?$ ]] || { echo "usage: $0 N [--listen HOST:PORT] [--storage URL] [server flags...] (N from 1 to 99)" >&2; exit 2; }
shift
listen=127.0.0.1:8000
storage=""
server_flags=()
while [ $# -gt 0 ]; do
  case "$1" in
    --listen) listen=${2:?--listen needs HOST:PORT}; shift 2 ;;
    --storage) storage=${2:?--storage needs a postgresql:// URL}; shift 2 ;;
    *) server_flags+=("$1"); shift ;;
  esac
done

server_bin=${TIERLANDS_SERVER_BIN:-$root/build/bin/tierlands-server}
[ -x "$server_bin" ] || { echo "stack: no server at $server_bin (run ./tierlands build)" >&2; exit 1; }
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx_bin" ] || { echo "stack: nginx is missing (Debian: nginx-light)" >&2; exit 1; }

state=${TIERLANDS_STACK_DIR:-}
remove_state=""
if [ -z "$state" ]; then
  state=$(mktemp -d)
  remove_state=1
fi
mkdir -p "$state"
chmod 755 "$state"
state=$(cd "$state" && pwd)

pids=()
pg_bin=""
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
stop_all() {
  trap - EXIT INT TERM
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "$pg_bin" ] && as_pg "$pg_bin/pg_ctl" -D "$state/pg/data" -m fast -w stop >/dev/null 2>&1
  [ -n "$remove_state" ] && rm -rf "$state"
  echo "stack: stopped"
}
trap stop_all EXIT
trap 'exit 0' INT TERM

# A port below the range the system hands out to outgoing connections, so none takes it before we bind it.
free_port() {
  local candidate
  for candidate in $(shuf -i 20000-32000 -n 20); do
    (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null || { echo "$candidate"; return; }
  done
}

if [ -z "$storage" ]; then
  pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -x "$pg_bin/initdb" ] || { echo "stack: PostgreSQL is missing (Debian: postgresql), or pass --storage URL" >&2; pg_bin=""; exit 1; }
  # No TCP: the cluster trusts whoever reaches its socket, and the socket's folder is its owner's alone.
  mkdir -p "$state/pg"
  chmod 700 "$state/pg"
  [ "$(id -u)" -eq 0 ] && chown nobody "$state/pg"
  pg_port=$(free_port)
  if ! as_pg "$pg_bin/initdb" -A trust -U tierlands -D "$state/pg/data" > "$state/pg-setup.log" 2>&1 ||
     ! as_pg "$pg_bin/pg_ctl" -D "$state/pg/data" -l "$state/pg/server.log" -w -t 60 \
       -o "-p $pg_port -k $state/pg -c listen_addresses= -c max_connections=$(( count * 140 + 20 ))" \
       start >> "$state/pg-setup.log" 2>&1; then
    echo "stack: PostgreSQL did not start:" >&2
    cat "$state/pg-setup.log" >&2
    exit 1
  fi
  storage="postgresql:///postgres?host=$state/pg&port=$pg_port&user=tierlands"
  echo "stack: PostgreSQL on its socket in $state/pg"
fi

# nginx connects to the servers from an address of its own, which they trust to name each player's address
# (X-Forwarded-For): the per-address limits count players, and a client on this machine that reaches a
# server past nginx (from 127.0.0.1) is not believed.
proxy=127.0.0.2
upstreams=()
for i in $(seq 1 "$count"); do
  out="$state/server-$i.out"
  "$server_bin" --listen 127.0.0.1:0 --data-dir "$state/data" --storage "$storage" --access-log "$state/server-$i.log" \
    --trusted-proxy "$proxy" "${server_flags[@]}" > "$out" 2> "$state/server-$i.err" &
  pids+=($!)
  port=""
  for _ in $(seq 1 100); do
    port=$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$out")
    [ -n "$port" ] && break
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "stack: server $i did not start:" >&2; cat "$state/server-$i.err" >&2; exit 1; }
  upstreams+=("127.0.0.1:$port")
  echo "stack: server $i on 127.0.0.1:$port"
done

mkdir -p "$state/nginx"
NGINX_PROXY_BIND=$proxy "$root/deploy/nginx_config.sh" "$listen" "$state/nginx" "${upstreams[@]}" > "$state/nginx/nginx.conf"
"$nginx_bin" -p "$state/nginx" -c "$state/nginx/nginx.conf" -g "daemon off;" 2> "$state/nginx.err" &
pids+=($!)
for _ in $(seq 1 50); do curl -sf "http://$listen/healthz" -o /dev/null && break; sleep 0.1; done
curl -sf "http://$listen/healthz" -o /dev/null || { echo "stack: nginx did not start:" >&2; cat "$state/nginx.err" >&2; exit 1; }

echo "stack: $count servers behind http://$listen/api/ (API key in $state/data/api-key; logs in $state)"
echo "stack: Ctrl-C stops it"
wait -n "${pids[@]}" || true
echo "stack: a process of the stack ended; stopping the rest" >&2
exit 1
