"""A raw TCP peer for the end-to-end tests, driven over stdin/stdout with one JSON object
per line each way (harness.Peer speaks it). The tests run it inside a network namespace
with `ip netns exec` when the program under test lives in one.

Requests: {"op": "listen", "host", "port"}, {"op": "accept", "timeout"} -> {"id", "addr"},
{"op": "connect", "host", "port", "timeout", "source"} -> {"id"}, {"op": "send", "id", "data": hex},
{"op": "recv", "id", "timeout", "quiet"} -> {"data": hex, "closed"}, {"op": "close", "id"},
{"op": "resets", "host", "port", "count", "source"} (each connection closed at once with a
reset), {"op": "flood", "id"} (bytes sent on the connection from a thread of its own, as
fast as the other side takes them), {"op": "flood_stop", "id"} -> {"sent", "running"}.
A failure answers {"error": text}.
"""
import json
import select
import socket
import struct
import sys
import threading
import time

listener = None
conns = {}
floods = {}  # connection id -> (stop event, thread, counter)


def new_id(sock):
    conn_id = len(conns) + 1
    conns[conn_id] = sock
    return conn_id


def recv(sock, timeout, quiet):
    data, closed = b"", False
    deadline = time.monotonic() + timeout
    while not closed:
        # Wait for the first bytes until the deadline, then only as long as more follow.
        wait = deadline - time.monotonic() if not data else quiet
        if wait <= 0 or not select.select([sock], [], [], wait)[0]:
            break
        chunk = sock.recv(65536)
        data += chunk
        closed = not chunk
    return {"data": data.hex(), "closed": closed}


def resets(host, port, count, source):
    """Connects and closes with a reset (linger on, time 0), `count` times: what a port
    scanner does."""
    for _ in range(count):
        sock = socket.socket()
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        if source:
            sock.bind((source, 0))
        sock.settimeout(10)
        sock.connect((host, port))
        sock.close()


def flood(sock, stop, counter):
    block = b"\xff" * 65536
    while not stop.is_set():
        # Short waits, so a stop is heard while the other side takes nothing.
        if not select.select([], [sock], [], 0.1)[1]:
            continue
        try:
            counter[0] += sock.send(block)
        except OSError:
            return


def handle(req):
    global listener
    op = req["op"]
    if op == "listen":
        listener = socket.socket()
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind((req.get("host", "0.0.0.0"), req["port"]))
        listener.listen(8)
        return {"ok": True}
    if op == "accept":
        if not select.select([listener], [], [], req.get("timeout", 10))[0]:
            return {"error": "no connection came"}
        sock, addr = listener.accept()
        return {"id": new_id(sock), "addr": addr[0]}
    if op == "connect":
        source = (req["source"], 0) if req.get("source") else None
        sock = socket.create_connection((req["host"], req["port"]), timeout=req.get("timeout", 10),
                                        source_address=source)
        sock.settimeout(None)
        return {"id": new_id(sock)}
    if op == "send":
        conns[req["id"]].sendall(bytes.fromhex(req["data"]))
        return {"ok": True}
    if op == "recv":
        return recv(conns[req["id"]], req.get("timeout", 10), req.get("quiet", 0.3))
    if op == "close":
        conns[req["id"]].close()
        return {"ok": True}
    if op == "resets":
        resets(req["host"], req["port"], req["count"], req.get("source"))
        return {"ok": True}
    if op == "flood":
        sock = conns[req["id"]]
        sock.setblocking(False)
        stop, counter = threading.Event(), [0]
        thread = threading.Thread(target=flood, args=(sock, stop, counter), daemon=True)
        floods[req["id"]] = (stop, thread, counter)
        thread.start()
        return {"ok": True}
    if op == "flood_stop":
        stop, thread, counter = floods.pop(req["id"])
        running = thread.is_alive()
        stop.set()
        thread.join()
        conns[req["id"]].setblocking(True)
        return {"sent": counter[0], "running": running}
    return {"error": "unknown op " + op}


def main():
    for line in sys.stdin:
        try:
            reply = handle(json.loads(line))
        except (OSError, KeyError, ValueError) as e:
            reply = {"error": "%s: %s" % (type(e).__name__, e)}
        sys.stdout.write(json.dumps(reply) + "\n")
        sys.stdout.flush()
    for sock in conns.values():
        sock.close()


if __name__ == "__main__":
    main()
