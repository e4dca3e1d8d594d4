#!/usr/bin/env bash
# The HTTP libraries Debian offers for the service, measured on the job it
# does most: sending a cached 64 px GIF from memory. spinnaroo-server (Boost.Beast
# and Asio) against cpp-httplib and libmicrohttpd serving the same bytes with
# the same headers (bench/tools/HttplibFile.cpp, MicrohttpdFile.cpp), each with
# the same number of threads:
#  1. wrk, keep-alive, 64 connections: requests per second and p99 latency;
#  2. 500 clients sending a request a byte a second (bench/slow-clients.py):
#     the latency of a normal client meanwhile (spinnaroo-server makes its
#     spinner afresh each time, the cache off).
# Usage: bench/http-libraries.sh [seconds per run]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
threads=${THREADS:-$(nproc)}
connections=64

scripts/ensure-packages.sh wrk curl g++ pkg-config libcpp-httplib-dev libmicrohttpd-dev
source bench/http-bench.sh
release_server

begin_bench

g++ -O2 -std=c++20 bench/tools/HttplibFile.cpp -o "$work/httplib-file" $(pkg-config --cflags --libs cpp-httplib) -pthread
g++ -O2 -std=c++20 bench/tools/MicrohttpdFile.cpp -o "$work/microhttpd-file" $(pkg-config --cflags --libs libmicrohttpd) -pthread

# start_library NAME: that library's server of spinner.gif on a free port, sets $peer_port.
start_library() {
  peer_port=$(free_port)
  start_peer "$peer_port" "$work/$1-file" "$work/spinner.gif" "$peer_port" "$threads"
}

spinner="/v1/spinner.gif?size=64&pattern=ring&fore=navy&smooth"
start_server
curl -sf -o "$work/spinner.gif" "http://127.0.0.1:$server_port$spinner"
echo "a cached 64 px GIF ($(stat -c %s "$work/spinner.gif") bytes), $threads threads, $connections connections, ${seconds}s each:"
read -r rps p99 < <(run_wrk "http://127.0.0.1:$server_port$spinner")
echo "  Boost.Beast (spinnaroo-server): $rps requests/s, p99 $p99"
stop_server
for peer in httplib microhttpd; do
  start_library "$peer"
  read -r rps p99 < <(run_wrk "http://127.0.0.1:$peer_port/spinner.gif")
  echo "  $peer: $rps requests/s, p99 $p99"
  stop_peer
done

echo "a normal client while 500 clients send a byte a second:"
start_server --cache-mb 0
echo "  Boost.Beast (spinnaroo-server, each spinner made afresh): $(/usr/bin/python3 bench/slow-clients.py "$server_port" "$spinner" 500 "$seconds")"
stop_server
for peer in httplib microhttpd; do
  start_library "$peer"
  echo "  $peer: $(/usr/bin/python3 bench/slow-clients.py "$peer_port" /spinner.gif 500 "$seconds")"
  stop_peer
done
