#!/usr/bin/env bash
# Prints an nginx configuration that spreads the web API over several tierlands-server processes on one
# database. Usage: deploy/nginx_config.sh LISTEN STATE_DIR SERVER...
#   LISTEN     where nginx listens (127.0.0.1:8000)
#   STATE_DIR  a folder nginx may write (pid file, error log, body buffers)
#   SERVER     HOST:PORT of each tierlands-server
# Every request of one device goes to the same server (a consistent hash of the device id), so the per-device
# save rate, which each server keeps in memory, holds for the device; when that server is down its devices
# move to the others. The account routes of one client address go to one server too, so its attempt limit
# holds. Other routes go to any server. A POST is never retried on another server (a save is not
# sent twice); a GET is, when the first server cannot be reached.
# Each request carries X-Forwarded-For with the address nginx was reached from, appended to what the client
# sent: start every server with --trusted-proxy and the address nginx connects to it from, so the per-address
# limits count each player's own address (the right-most one not a trusted proxy). NGINX_PROXY_BIND, when
# set, is that address (proxy_bind), so nginx is told apart from clients on its own machine.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 LISTEN STATE_DIR SERVER..." >&2; exit 2; }
listen=$1
state=$2
shift 2
cat <<CONF
worker_processes ${NGINX_WORKERS:-auto};
pid $state/nginx.pid;
error_log $state/error.log warn;
events { worker_connections 16384; }
http {
  access_log off;
  client_body_temp_path $state/body;
  proxy_temp_path $state/proxy;
  # The server refuses bodies over 1 MiB itself, in its own words; nginx lets them through to it.
  client_max_body_size 2m;
  # A 40 KB save or record stays in memory, never in a temporary file.
  client_body_buffer_size 64k;
  proxy_buffer_size 16k;
  proxy_buffers 8 64k;
  keepalive_requests 1000000;

  map \$uri \$tierlands_device {
    ~^/api/user/(?<device>[^/]+) \$device;
    ~^/api/account/ \$remote_addr;
    default \$request_id;
  }

  upstream tierlands {
    hash \$tierlands_device consistent;
CONF
for server in "$@"; do
  echo "    server $server max_fails=1 fail_timeout=5s;"
done
cat <<CONF
    keepalive 256;
  }

  server {
    listen $listen;
    location / {
      proxy_pass http://tierlands;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_set_header Host \$host;
      proxy_set_header X-Forwarded-For \$proxy_add_x_forwarded_for;${NGINX_PROXY_BIND:+
      proxy_bind $NGINX_PROXY_BIND;}
      proxy_next_upstream error timeout;
      proxy_read_timeout 30s;
    }
  }
}
CONF
