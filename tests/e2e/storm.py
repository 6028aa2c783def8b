"""A storm of connections from a raw peer, as a port scanner or a flooding stranger makes
one: for the given seconds, connects to the program, optionally writes one line, and
closes, as fast as it can. Prints how many connections it made. Runs in the peer's
network namespace (ip netns exec) for the end-to-end tests and the benchmarks.

Usage: storm.py HOST PORT SECONDS [LINE]
"""
import socket
import sys
import time


def main():
    host, port, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    line = sys.argv[4].encode("latin-1") if len(sys.argv) > 4 else b""
    end = time.monotonic() + seconds
    made = 0
    while time.monotonic() < end:
        try:
            s = socket.create_connection((host, port), timeout=5)
        except OSError:
            time.sleep(0.01)
            continue
        if line:
            s.sendall(line + str(made).encode())
        s.close()
        made += 1
    print(made, flush=True)


if __name__ == "__main__":
    main()
