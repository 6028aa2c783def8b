"""A raw TCP peer for the end-to-end tests, driven over stdin/stdout with one JSON object
per line each way (harness.Peer speaks it). The tests run it inside a network namespace
with `ip netns exec` when the program under test lives in one.

Requests: {"op": "listen", "host", "port"}, {"op": "accept", "timeout"} -> {"id", "addr"},
{"op": "connect", "host", "port", "timeout", "source"} -> {"id"}, {"op": "send", "id", "data": hex},
{"op": "recv", "id", "timeout", "quiet"} -> {"data": hex, "closed"}, {"op": "close", "id"}.
A failure answers {"error": text}.
"""
import json
import select
import socket
import sys
import time

listener = None
conns = {}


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
