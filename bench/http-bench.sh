# Sourced by the HTTP bench scripts from the top of the tree: a Release
# spinnaroo-server and a peer server started and stopped on free loopback
# ports, a scratch folder, and wrk's figures. Needs $threads and $connections;
# call begin_bench before starting anything.

# begin_bench: a scratch folder in $work; on exit, the service and the peer
# still running are stopped and the folder removed.
begin_bench() {
  work=$(mktemp -d)
  server_pid=
  peer_pid=
  trap end_bench EXIT
}

end_bench() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null
  rm -rf "$work"
}

# release_server: unless $SERVER already holds a path, builds spinnaroo-server
# in a Release tree without the window (build-release) and sets $SERVER.
release_server() {
  if [ -n "${SERVER:-}" ]; then
    return 0
  fi
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSPINNAROO_BUILD_APP=OFF >/dev/null
  cmake --build build-release --target spinnaroo-server -j"$(nproc)" >/dev/null
  SERVER=$PWD/build-release/server/spinnaroo-server
}

# start_server ARGS...: runs the service on a free port, sets $server_port and $server_pid.
start_server() {
  "$SERVER" --listen 127.0.0.1:0 --threads "$threads" --quiet "$@" 2>"$work/server.log" &
  server_pid=$!
  for _ in $(seq 100); do
    server_port=$(sed -n 's#.*listening on http://127.0.0.1:\([0-9]*\).*#\1#p' "$work/server.log")
    [ -n "$server_port" ] && return 0
    sleep 0.05
  done
  echo "spinnaroo-server did not start: $(cat "$work/server.log")" >&2
  exit 1
}

stop_server() {
  kill "$server_pid"
  wait "$server_pid" || true
  server_pid=
}

# start_peer PORT COMMAND...: runs a peer server until something answers on
# PORT, sets $peer_pid.
start_peer() {
  local port=$1
  shift
  "$@" &
  peer_pid=$!
  wait_for_port "$port"
}

stop_peer() {
  kill "$peer_pid"
  wait "$peer_pid" 2>/dev/null || true
  peer_pid=
}

# free_port: a port nothing listens on now.
free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# wait_for_port PORT: until something answers HTTP there.
wait_for_port() {
  for _ in $(seq 100); do
    curl -s -o /dev/null "http://127.0.0.1:$1/" && return 0
    sleep 0.05
  done
  echo "nothing answers on port $1" >&2
  exit 1
}

# run_wrk URL [LUA]: prints "requests/s p99" from wrk's latency report
# (keep-alive, $connections connections, $threads threads, $seconds seconds).
run_wrk() {
  local script=()
  [ -n "${2:-}" ] && script=(-s "$2")
  wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency "${script[@]}" "$1" >"$work/wrk.txt"
  local rps p99
  rps=$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")
  p99=$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")
  if grep -q "Non-2xx" "$work/wrk.txt"; then
    grep "Non-2xx" "$work/wrk.txt" >&2
  fi
  echo "$rps $p99"
}

# server_cpu_ms: the CPU time (user and system) the service has used so far, in ms.
server_cpu_ms() {
  awk -v hz="$(getconf CLK_TCK)" '{print int(($14 + $15) * 1000 / hz)}' "/proc/$server_pid/stat"
}

# wrk_requests: how many requests the last run_wrk made.
wrk_requests() {
  awk '/requests in/ {print $1}' "$work/wrk.txt"
}
