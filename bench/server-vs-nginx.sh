#!/usr/bin/env bash
# spinnaroo-server against nginx on loopback, both with the same number of
# worker threads, measured with wrk (keep-alive, 64 connections):
#  1. a cached 64 px GIF from the service against nginx sending the same file
#     from disk: requests per second and p99 latency of each;
#  2. the cache off: distinct 64 px smooth spinners made per second, and the
#     service's CPU time a spinner: rings in new colours, whose outline the
#     service keeps; and a new design (pattern, step and direction) as well
#     as a new colour every request; each also without keeping outlines;
#  3. distinct URLs for a while with the default cache: the service's peak
#     resident memory against --cache-mb + 64 MB.
# Usage: bench/server-vs-nginx.sh [seconds per run] [seconds of the memory run]
# SERVER=path uses that spinnaroo-server instead of building one (Release).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
memory_seconds=${2:-60}
threads=${THREADS:-$(nproc)}
connections=64
cache_mb=64

scripts/ensure-packages.sh wrk nginx-light curl

source bench/http-bench.sh
release_server

begin_bench
# nginx workers run as another user when started by root.
chmod 755 "$work"

spinner="/v1/spinner.gif?size=64&pattern=ring&fore=navy&smooth"

# 1. Cached GIF against nginx serving the same bytes from disk.
start_server
curl -sf -o "$work/spinner.gif" "http://127.0.0.1:$server_port$spinner"
nginx_port=$(free_port)
cat >"$work/nginx.conf" <<CONF
worker_processes $threads;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 1000000;
  types { image/gif gif; }
  server {
    listen 127.0.0.1:$nginx_port;
    root $work;
    location / { add_header Cache-Control "public, max-age=31536000, immutable"; etag on; }
  }
}
CONF
start_peer "$nginx_port" nginx -c "$work/nginx.conf"
curl -sf -o /dev/null "http://127.0.0.1:$nginx_port/spinner.gif"
read -r served_rps served_p99 < <(run_wrk "http://127.0.0.1:$server_port$spinner")
read -r nginx_rps nginx_p99 < <(run_wrk "http://127.0.0.1:$nginx_port/spinner.gif")
stop_peer
stop_server
echo "cached 64 px GIF ($(stat -c %s "$work/spinner.gif") bytes), $threads threads, $connections connections, ${seconds}s:"
echo "  spinnaroo-server: $served_rps requests/s, p99 $served_p99"
echo "  nginx:            $nginx_rps requests/s, p99 $nginx_p99"
awk -v s="$served_rps" -v n="$nginx_rps" 'BEGIN { printf "  ratio: %.2fx nginx\n", s / n }'

# Distinct URLs: a colour per request, and per wrk thread its own colours;
# with "designs", also the 84 designs of the 14 patterns, three steps and two
# directions in turn, more outlines than the service keeps.
# distinct_script FILE rings|designs
distinct_script() {
  {
    echo "local designs = $([[ $2 == designs ]] && echo true || echo false)"
    cat <<'LUA'
local threads = 0
function setup(thread)
  thread:set("id", threads)
  threads = threads + 1
end
function init()
  counter = 0
end
function request()
  counter = counter + 1
  local colour = (counter * 64 + id) % 16777216
  if not designs then
    return wrk.format("GET", string.format("/v1/spinner.gif?size=64&pattern=ring&smooth&fore=%%23%06x", colour))
  end
  local design = (counter + id * 42) % 84
  local steps = {30, 45, 60}
  local path = string.format("/v1/spinner.gif?size=64&smooth&pattern=%d&deg=%d&fore=%%23%06x",
    design % 14, steps[math.floor(design / 14) % 3 + 1], colour)
  if design >= 42 then
    path = path .. "&reverse"
  end
  return wrk.format("GET", path)
end
LUA
  } >"$1"
}
distinct_script "$work/distinct.lua" rings
distinct_script "$work/designs.lua" designs

# 2. The cache off: every request makes its spinner.
# Other programs on the cores lower the rate; the CPU time a spinner costs the
# service says what the cores would give alone.
# made_per_second TITLE SCRIPT SERVER_OPTION...
made_per_second() {
  local title=$1 script=$2
  shift 2
  start_server --cache-mb 0 --queue 256 "$@"
  local cpu_before made_rps made_p99 cpu_used made
  cpu_before=$(server_cpu_ms)
  read -r made_rps made_p99 < <(run_wrk "http://127.0.0.1:$server_port/" "$script")
  cpu_used=$(($(server_cpu_ms) - cpu_before))
  made=$(wrk_requests)
  stop_server
  echo "cache off, $title: $made_rps spinners/s, p99 $made_p99"
  awk -v ms="$cpu_used" -v n="$made" -v t="$threads" 'BEGIN {
    printf "  %.2f ms of CPU time in the service a spinner (%d spinners): %.0f a second on %d idle cores\n", ms / n, n, t * 1000 * n / ms, t }'
}
made_per_second "distinct 64 px smooth rings" "$work/distinct.lua"
made_per_second "distinct 64 px smooth rings, no outlines kept" "$work/distinct.lua" --outline-cache-mb 0
made_per_second "distinct 64 px smooth designs and colours" "$work/designs.lua"
made_per_second "distinct 64 px smooth designs and colours, no outlines kept" "$work/designs.lua" --outline-cache-mb 0

# 3. Memory under distinct URLs with the cache on.
start_server --cache-mb "$cache_mb" --queue 256
peak=0
( seconds=$memory_seconds run_wrk "http://127.0.0.1:$server_port/" "$work/distinct.lua" >"$work/memory-run.txt" ) &
wrk_pid=$!
while kill -0 "$wrk_pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$server_pid/status")
  [ "$rss" -gt "$peak" ] && peak=$rss
  sleep 0.5
done
wait "$wrk_pid"
entries=$(curl -sf "http://127.0.0.1:$server_port/metrics" | awk '$1 == "spinnaroo_cache_entries" {print $2}')
stop_server
read -r memory_rps _ <"$work/memory-run.txt"
echo "distinct URLs for ${memory_seconds}s at $memory_rps requests/s, --cache-mb $cache_mb ($entries cached at the end):"
echo "  peak resident memory $((peak / 1024)) MB (bound: $((cache_mb + 64)) MB)"
