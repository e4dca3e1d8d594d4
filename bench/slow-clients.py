#!/usr/bin/env python3
"""A crowd of slow clients against an HTTP server on loopback, and the time a
normal client waits meanwhile.

Usage: slow-clients.py PORT PATH [CLIENTS] [SECONDS]

CLIENTS connections (500) each send a request one byte a second; all the
while a normal client asks for PATH on a fresh connection ten times a second.
Prints the normal client's latency (median, p99, worst), its failures, and
how many slow connections the server had closed by the end.
"""
import select
import socket
import statistics
import sys
import time

port = int(sys.argv[1])
path = sys.argv[2]
clients = int(sys.argv[3]) if len(sys.argv) > 3 else 500
seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10

slow_request = b"GET /healthz HTTP/1.1\r\nHost: slow\r\n\r\n"
slow = [socket.create_connection(("127.0.0.1", port)) for _ in range(clients)]
for connection in slow:
    connection.setblocking(False)


def normal_request():
    """Seconds to a whole answer of PATH, or None when it failed."""
    start = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=5) as connection:
            connection.sendall(f"GET {path} HTTP/1.1\r\nHost: normal\r\nConnection: close\r\n\r\n".encode())
            answer = b""
            while chunk := connection.recv(65536):
                answer += chunk
    except OSError:
        return None
    return time.monotonic() - start if answer.startswith(b"HTTP/1.1 200") else None


latencies = []
failures = 0
sent = 0
start = time.monotonic()
next_byte = start
while time.monotonic() - start < seconds:
    if time.monotonic() >= next_byte:
        for connection in slow:
            try:
                connection.send(slow_request[sent % len(slow_request):][:1])
            except OSError:
                pass
        sent += 1
        next_byte += 1
    took = normal_request()
    if took is None:
        failures += 1
    else:
        latencies.append(took)
    time.sleep(0.1)

readable, _, _ = select.select(slow, [], [], 0)


def closed_by_server(connection):
    try:
        return not connection.recv(1)
    except OSError:
        return True


closed = sum(1 for connection in readable if closed_by_server(connection))
if not latencies:
    sys.exit(f"{clients} slow clients for {seconds:.0f}s: the normal client got no answer ({failures} tries)")
latencies.sort()
p99 = latencies[min(len(latencies) - 1, int(len(latencies) * 0.99))]
print(f"{clients} slow clients for {seconds:.0f}s: normal client {len(latencies)} answers, "
      f"median {statistics.median(latencies) * 1000:.1f} ms, p99 {p99 * 1000:.1f} ms, "
      f"worst {latencies[-1] * 1000:.1f} ms, {failures} failed; {closed} slow connections closed by the server")
