#!/usr/bin/env python3
"""Receive benchmark (not a test): how fast palaverix.exe takes in a burst of chat lines
from a raw TCP peer, against a minimal WinSock receiver (tools/minimal_receiver) that
only counts the bytes, under the same Wine; then the copy's peak memory, and its memory
after rounds of connections that open and close. Goal: within 3 times the minimal
receiver's lines per second, and memory that does not grow with the connections once
they are closed.

A burst is N lines of 40 bytes written back to back on one connection; each receiver
takes them in as the network delivers (palaverix shows each read as one line of the
sender). The clock runs from the first byte written until the receiver has taken in
the last: the window title of the minimal receiver, the log buffer's length of
palaverix, both polled the same way.

Usage: bench/chat_receive.py [--lines N] [--rounds R] [--build DIR]
DIR is a Windows build folder (default $PALAVERIX_BIN, else build/win64). Needs root
(the receivers live in a network namespace of their own). Runs under xvfb-run by
itself when there is no display.
"""
import argparse
import subprocess
import time
from pathlib import Path

import bench_setup

parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
parser.add_argument("--lines", type=int, default=5000)
parser.add_argument("--rounds", type=int, default=5, help="rounds of 200 connections for the memory check")
parser.add_argument("--build", default=bench_setup.DEFAULT_BUILD)
args = parser.parse_args()
h = bench_setup.harness(args.build)

PORT = 64999
LINE = b"the quick brown fox jumps over the dog\r\n"  # 40 bytes
WM_GETTEXTLENGTH = 0x000E
WORK = h.E2E_DIR / "bench-chat-receive"


def memory_kb(linux_pid, field):
    for line in Path("/proc/%d/status" % linux_pid).read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


def wait_for(total_reached, timeout=600):
    """Polls until total_reached() holds; returns the time it first held."""
    deadline = time.perf_counter() + timeout
    while time.perf_counter() < deadline:
        if total_reached():
            return time.perf_counter()
        time.sleep(0.02)
    raise SystemExit("the receiver did not take in the burst within %d s" % timeout)


def burst(peer, address, total_reached):
    """Lines per second from the first byte written until total_reached()."""
    conn = peer.connect(address, PORT)
    time.sleep(1.0)  # the connection notice is not part of the burst
    started = time.perf_counter()
    peer.send(conn, LINE * args.lines)
    done = wait_for(total_reached)
    peer.close(conn)
    return args.lines / (done - started)


def minimal_rate(prefix, peer, address):
    proc = subprocess.Popen(prefix.command(h.tool("minimal_receiver"), PORT), env=prefix.env(),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        hwnd = prefix.wait("MinimalReceiver", None, 60, visible=True)
        if hwnd is None:
            raise SystemExit("the minimal receiver did not start")
        expected = "received %d" % (len(LINE) * args.lines)
        rate = burst(peer, address, lambda: prefix.info(hwnd)["title"] == expected)
        prefix.post(hwnd, h.WM_CLOSE)
        proc.wait(timeout=30)
        return rate
    finally:
        h.stop(proc)


def palaverix_rate(app, peer, address):
    log_buffer = next(c["hwnd"] for c in app.prefix.children(app.main) if c["rect"][:2] == [584, 32])
    length = lambda: int(app.prefix.send(log_buffer, WM_GETTEXTLENGTH))  # noqa: E731
    before = length()
    # Every line holds the payload and more (stamp, sender): the payload alone is a floor.
    rate = burst(peer, address, lambda: length() - before >= len(LINE) * args.lines - 2 * args.lines)
    return rate


def connection_rounds(app, peer, address, linux_pid):
    """Memory after each round of 200 connections that open and close at once."""
    sizes = []
    for _ in range(args.rounds):
        for _ in range(200):
            peer.close(peer.connect(address, PORT))
        # Settled: the copy answers and its log buffer no longer grows.
        last = None
        while True:
            time.sleep(1.0)
            now = app.prefix.send(app.main, 0x0000)
            children = app.prefix.children(app.main)
            text = next(len(c["text"]) for c in children if c["rect"][:2] == [584, 32])
            if now == "0" and text == last:
                break
            last = text
        sizes.append(memory_kb(linux_pid, "VmRSS"))
    return sizes


def main():
    if not h.can_make_netns():
        raise SystemExit("run as root: the receivers need a network namespace of their own")
    pair = h.NetPair()
    peer = h.Peer(pair.ns_b)
    prefix = h.Prefix(WORK / "prefix", pair.ns_a)
    try:
        keeper, _ = prefix.make_window("bench keeps the Wine session warm", lifetime=3600)
        minimal = minimal_rate(prefix, peer, pair.ADDR_A)

        app = h.App(WORK / "copy", prefix, config=h.config_bytes({21: "0", 22: "0"}))
        app.start()
        app.wait_main()
        linux_pid = app.proc.pid
        palaverix = palaverix_rate(app, peer, pair.ADDR_A)
        peak = memory_kb(linux_pid, "VmHWM")
        rounds = connection_rounds(app, peer, pair.ADDR_A, linux_pid)
        h.stop(keeper)
    finally:
        peer.stop()
        prefix.kill()
        pair.remove()

    ratio = minimal / palaverix
    print("A burst of %d lines of %d bytes on one connection (lines per second)" % (args.lines, len(LINE)))
    print("    minimal_receiver %10.0f" % minimal)
    print("    palaverix        %10.0f   minimal is %.2f times faster %s" % (
        palaverix, ratio, "(goal 3: met)" if ratio <= 3 else "(goal 3: missed)"))
    print("palaverix peak memory (VmHWM): %d KB" % peak)
    print("palaverix memory after each round of 200 closed connections (VmRSS, KB): %s" % " ".join(map(str, rounds)))
    print("    growth from the first round to the last: %+d KB" % (rounds[-1] - rounds[0]))


if __name__ == "__main__":
    main()
